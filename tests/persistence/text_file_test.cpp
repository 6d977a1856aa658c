// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/text_file.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <ostream>
#include <string>
#include <vector>

#include "file_fixture.h"

namespace {

// ---- The written form of reals -------------------------------------------------------------

struct RealFormCase {
    const char* name;
    HReal value;
    const char* text;
};
std::ostream& operator<<(std::ostream& os, const RealFormCase& c) { return os << c.name; }

class RealForm : public ::testing::TestWithParam<RealFormCase> {};

TEST_P(RealForm, IsTheTwentyThreeCharacterForm) {
    const std::string s = FormatReal(GetParam().value);
    EXPECT_EQ(s, GetParam().text);
    EXPECT_EQ(s.size(), 23u);
}

INSTANTIATE_TEST_SUITE_P(
    TextFile, RealForm,
    ::testing::Values(
        RealFormCase{"Two_hundred", 200, " 2.00000000000000E+0002"},
        RealFormCase{"Negative", -150, "-1.50000000000000E+0002"},
        RealFormCase{"Zero", 0, " 0.00000000000000E+0000"},
        RealFormCase{"NegativeZeroIsNotNegative", -0.0L, " 0.00000000000000E+0000"},
        RealFormCase{"Half", 0.5L, " 5.00000000000000E-0001"},
        RealFormCase{"TwoThirdsRoundsUp", 2.0L / 3, " 6.66666666666667E-0001"},
        RealFormCase{"OneThirdRoundsDown", 1.0L / 3, " 3.33333333333333E-0001"},
        RealFormCase{"MinusOne", -1, "-1.00000000000000E+0000"},
        // Stored as 9.99999999999999499966...: its 18 digits end in 500, so the carry runs
        // through every digit into the exponent.
        RealFormCase{"CarryOutOfTheFirstDigit", 9.999999999999995L, " 1.00000000000000E+0001"},
        RealFormCase{"NegativeCarry", -9.999999999999995L, "-1.00000000000000E+0001"},
        RealFormCase{"JustBelowTheCarry", 9.99999999999999489L, " 9.99999999999999E+0000"},
        RealFormCase{"CarryIntoTheNextPower", 99999999999999950.0L, " 1.00000000000000E+0017"},
        RealFormCase{"CarryStopsAtTheFirstNonNine", 1.2999999999999995L, " 1.30000000000000E+0000"},
        // 1.234567890123454999944...: 18 digits 123456789012345500 round up at the 16th.
        RealFormCase{"EighteenDigitsBeforeFifteen", 1.2345678901234549999L,
                     " 1.23456789012346E+0000"},
        RealFormCase{"SixteenthDigitFourKeeps", 1.2345678901234540L, " 1.23456789012345E+0000"},
        RealFormCase{"Large", 123456789012345678.0L, " 1.23456789012346E+0017"},
        RealFormCase{"SmallExponent", 0.000125L, " 1.25000000000000E-0004"},
        RealFormCase{"ThreeDigitExponent", 1.5e300L, " 1.50000000000000E+0300"},
        RealFormCase{"Largest", LDBL_MAX, " 1.18973149535723E+4932"},
        RealFormCase{"SmallestNormal", LDBL_MIN, " 3.36210314311209E-4932"},
        RealFormCase{"SmallestSubnormal", LDBL_TRUE_MIN, " 3.64519953188247E-4951"},
        RealFormCase{"NegativeTiny", -1e-4950L, "-1.09355985956474E-4950"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Written lines --------------------------------------------------------------------------

using TextFileWrite = FileTest;

TEST_F(TextFileWrite, EveryFormEndsWithCrLfInWindows1251) {
    FileName = Path("out.lum");
    OpFile();
    RewriteFile();
    WriteInt(-3);
    WriteInt(0);
    WriteInt(102);
    WriteInt(32767);
    WriteInt(-32768);
    WriteStr("Четырёхугольник ");
    WriteStr("");
    WriteReal(200);
    CloseFile();
    ASSERT_FALSE(IoError());
    EXPECT_EQ(ReadBytes(FileName),
              "-3\r\n0\r\n102\r\n32767\r\n-32768\r\n"
              "\xD7\xE5\xF2\xFB\xF0\xB8\xF5\xF3\xE3\xEE\xEB\xFC\xED\xE8\xEA \r\n"
              "\r\n 2.00000000000000E+0002\r\n");
}

TEST_F(TextFileWrite, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    FileName = Path("out.lum");
    OpFile();
    RewriteFile();
    WriteStr("a中b😀Ё€");
    CloseFile();
    ASSERT_FALSE(IoError());
    EXPECT_EQ(ReadBytes(FileName), "a?b?\xA8\x88\r\n");
}

struct BadTextCase {
    const char* name;
    std::string text;
};

std::ostream& operator<<(std::ostream& os, const BadTextCase& c) { return os << c.name; }

class TextFileBadText : public FileTest, public ::testing::WithParamInterface<BadTextCase> {};

TEST_P(TextFileBadText, IsRefusedAndNothingIsWritten) {
    const std::string target = Path("scene.lum");
    WriteBytesTo(target, "OLD\r\n");
    FileName = target;
    OpFile();
    RewriteFile();
    WriteStr("before");
    WriteStr(GetParam().text);
    EXPECT_TRUE(FlagError);
    CloseFile();
    EXPECT_TRUE(IoError());
    DiscardFile();
    EXPECT_EQ(ReadBytes(target), "OLD\r\n");
}

INSTANTIATE_TEST_SUITE_P(TextFile, TextFileBadText,
                         ::testing::Values(BadTextCase{"CarriageReturn", "a\rb"},
                                           BadTextCase{"LineFeed", "a\nb"},
                                           BadTextCase{"CtrlZ", "a\x1a"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextFileWrite, NonFiniteRealIsRefused) {
    FileName = Path("out.lum");
    OpFile();
    RewriteFile();
    WriteReal(std::numeric_limits<HReal>::infinity());
    EXPECT_TRUE(FlagError);
    WriteStr("after");  // does nothing now
    CloseFile();
    EXPECT_TRUE(IoError());
    EXPECT_FALSE(std::filesystem::exists(FileName));
}

TEST_F(TextFileWrite, NothingReachesTheTargetBeforeCloseFile) {
    const std::string target = Path("scene.lum");
    WriteBytesTo(target, "OLD\r\n");
    FileName = target;
    OpFile();
    RewriteFile();
    WriteStr("new");
    EXPECT_EQ(ReadBytes(target), "OLD\r\n");
    CloseFile();
    EXPECT_FALSE(IoError());
    EXPECT_EQ(ReadBytes(target), "new\r\n");
    EXPECT_EQ(EntryCount(Dir()), 1);
}

// Every way of leaving a write unfinished keeps the old file byte for byte, leaves no
// temporary behind, and lets the next sequence start cleanly.
struct AbandonCase {
    const char* name;
    void (*abandon)();
};
std::ostream& operator<<(std::ostream& os, const AbandonCase& c) { return os << c.name; }

class TextFileAbandon : public FileTest, public ::testing::WithParamInterface<AbandonCase> {};

TEST_P(TextFileAbandon, KeepsTheOldFile) {
    const std::string target = Path("scene.lum");
    const std::string old = "VIRO CORP. 1996 TELPRAX \r\nELEMENT\r\n";
    WriteBytesTo(target, old);
    FileName = target;
    OpFile();
    RewriteFile();
    WriteStr("probe");
    ASSERT_FALSE(FlagError);
    GetParam().abandon();
    EXPECT_EQ(ReadBytes(target), old);
    EXPECT_EQ(EntryCount(Dir()), 1);
    CloseFile();  // nothing open any more: nothing to commit
    EXPECT_EQ(ReadBytes(target), old);
}

INSTANTIATE_TEST_SUITE_P(
    TextFile, TextFileAbandon,
    ::testing::Values(AbandonCase{"DiscardFile", [] { DiscardFile(); }},
                      AbandonCase{"OpFile", [] { OpFile(); }},
                      AbandonCase{"ResetFile", [] { ResetFile(); }},
                      AbandonCase{"FailedWrite",
                                  [] {
                                      WriteReal(std::numeric_limits<HReal>::quiet_NaN());
                                      CloseFile();
                                      IoError();
                                      DiscardFile();
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// Targets that cannot be written, even by root (tests may run as root, for whom folder
// permissions do not bind).
struct UnwritableCase {
    const char* name;
    std::string (*path)(const std::string& dir);
};
std::ostream& operator<<(std::ostream& os, const UnwritableCase& c) { return os << c.name; }

class TextFileUnwritable : public FileTest, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(TextFileUnwritable, RewriteFileFails) {
    WriteBytesTo(Dir() + "/plain", "not a folder");
    std::filesystem::create_directory(Dir() + "/folder");
    FileName = GetParam().path(Dir());
    OpFile();
    ASSERT_FALSE(FlagError);
    RewriteFile();
    EXPECT_TRUE(FlagError);
    WriteStr("x");
    CloseFile();
    EXPECT_TRUE(IoError());
    EXPECT_FALSE(IoError());
    EXPECT_EQ(ReadBytes(Dir() + "/plain"), "not a folder");
    EXPECT_TRUE(std::filesystem::is_directory(Dir() + "/folder"));
    EXPECT_EQ(EntryCount(Dir()), 2);
}

INSTANTIATE_TEST_SUITE_P(
    TextFile, TextFileUnwritable,
    ::testing::Values(UnwritableCase{"InsideARegularFile",
                                     [](const std::string& d) { return d + "/plain/scene.lum"; }},
                      UnwritableCase{"AFolder", [](const std::string& d) { return d + "/folder"; }},
                      UnwritableCase{
                          "MissingFolder",
                          [](const std::string& d) { return d + "/missing/scene.lum"; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextFileWrite, FullDiskFailsTheWriteAndKeepsTheOldFile) {
    const std::string target = Path("scene.lum");
    const std::string old = "VIRO CORP. 1996 TELPRAX \r\n";
    WriteBytesTo(target, old);
    FileName = target;
    {
        FileSizeLimit limit(64);
        OpFile();
        RewriteFile();
        ASSERT_FALSE(FlagError);
        for (int i = 0; i < 20 && !FlagError; ++i) WriteReal(i);
        EXPECT_TRUE(FlagError);
        CloseFile();  // nothing is committed while the error is pending
        EXPECT_TRUE(IoError());
        DiscardFile();
    }
    EXPECT_EQ(ReadBytes(target), old);
    EXPECT_EQ(EntryCount(Dir()), 1);
}

// ---- Reading --------------------------------------------------------------------------------

struct ReadStep {
    enum Op { Str, Int, Real, Ended } op;
    std::string text;  // Str: expected text
    HReal number;      // Int, Real: expected value; Ended: 1 for true
    bool error;        // FlagError after the step
};

ReadStep Str(std::string t, bool err = false) { return {ReadStep::Str, std::move(t), 0, err}; }
ReadStep Int(HReal v, bool err = false) { return {ReadStep::Int, "", v, err}; }
ReadStep Real(HReal v, bool err = false) { return {ReadStep::Real, "", v, err}; }
ReadStep Ended(bool e) { return {ReadStep::Ended, "", e ? 1.0L : 0.0L, false}; }

struct ReadCase {
    const char* name;
    std::string bytes;
    std::vector<ReadStep> steps;
};
std::ostream& operator<<(std::ostream& os, const ReadCase& c) { return os << c.name; }

class TextFileRead : public FileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(TextFileRead, GivesTheValuesInOrder) {
    OpenForReading(GetParam().bytes);
    int n = 0;
    for (const ReadStep& step : GetParam().steps) {
        SCOPED_TRACE("step " + std::to_string(++n));
        const bool errorBefore = FlagError;
        switch (step.op) {
            case ReadStep::Str: {
                std::string s = "unchanged";
                ReadStr(s);
                EXPECT_EQ(s, errorBefore ? "unchanged" : step.text);
                break;
            }
            case ReadStep::Int: {
                std::int16_t v = 77;
                ReadInt(v);
                EXPECT_EQ(v, errorBefore ? 77 : static_cast<std::int16_t>(step.number));
                break;
            }
            case ReadStep::Real: {
                HReal v = 77;
                ReadReal(v);
                EXPECT_EQ(v, errorBefore ? 77 : step.number);
                break;
            }
            case ReadStep::Ended:
                EXPECT_EQ(FileEnded(), step.number != 0);
                break;
        }
        EXPECT_EQ(FlagError, step.error);
    }
}

const std::string kLong300(300, 'x');

INSTANTIATE_TEST_SUITE_P(
    TextFile, TextFileRead,
    ::testing::Values(
        ReadCase{"NumberAfterEmptyLines",
                 "\r\n   \r\n  12  abc\r\nnext\r\n",
                 {Int(12), Str("next"), Ended(true)}},
        ReadCase{"DigitsWithLettersAreIllFormed", "12abc\r\n5\r\n", {Int(0, true), Int(0, true)}},
        ReadCase{"ErrorIsSticky", "12abc\r\ntext\r\n", {Int(0, true), Str("", true)}},
        ReadCase{"DecimalCommaIsIllFormed", "1,5\r\n", {Real(0, true)}},
        ReadCase{"TwentyThreeCharacterForm", " 2.00000000000000E+0002\r\n", {Real(200)}},
        ReadCase{"OtherRealForms",
                 "200\r\n2e2\r\n+200.0\r\n3E2\r\n  300.0\r\n-1.5E-1\r\n",
                 {Real(200), Real(200), Real(200), Real(300), Real(300), Real(-0.15L)}},
        ReadCase{"RealWithoutDigitsBeforePoint", ".5\r\n", {Real(0, true)}},
        ReadCase{"RealWithoutDigitsAfterPoint", "5.\r\n", {Real(0, true)}},
        ReadCase{"TwoPoints", "1.5.2\r\n", {Real(0, true)}},
        ReadCase{"InfinityIsIllFormed", "inf\r\n", {Real(0, true)}},
        ReadCase{"TooLargeRealIsIllFormed", "1e5000\r\n", {Real(0, true)}},
        ReadCase{"UnderflowIsZero", "1e-5000\r\n", {Real(0)}},
        ReadCase{"HugeButFinite", "1.1e4932\r\n", {Real(1.1e4932L)}},
        ReadCase{"IntegerForms",
                 "-3\r\n+7\r\n0\r\n32767\r\n-32768\r\n",
                 {Int(-3), Int(7), Int(0), Int(32767), Int(-32768)}},
        ReadCase{"IntegerAbove16Bits", "32768\r\n", {Int(0, true)}},
        ReadCase{"IntegerBelow16Bits", "-32769\r\n", {Int(0, true)}},
        ReadCase{"IntegerFarOutOfRange", "99999999999999999999999\r\n", {Int(0, true)}},
        ReadCase{"RealOnAnIntegerLine", "1.5\r\n", {Int(0, true)}},
        ReadCase{"HexIsIllFormed", "0x10\r\n", {Int(0, true)}},
        ReadCase{"HighBytesInTheRun", "12\xB0\r\n", {Int(0, true)}},
        ReadCase{"TabsAndControlBytesAreSkipped",
                 std::string("\t\x01\0 7\tjunk\r\nnext", 16),
                 {Int(7), Str("next")}},
        ReadCase{"CtrlZEndsTheFile",
                 "12\r\n\x1a"
                 "34\r\n",
                 {Int(12), Ended(true), Int(0), Str(""), Real(0), Ended(true)}},
        ReadCase{"CtrlZEndsAText", "ab\x1a cd\r\n", {Str("ab"), Ended(true), Str("")}},
        ReadCase{"CtrlZEndsANumberRun", "12\x1a", {Int(12), Ended(true), Int(0)}},
        ReadCase{"CtrlZStopsTheSkipping", "  \x1a 5\r\n", {Int(0), Ended(true)}},
        ReadCase{"LongLineKeeps255",
                 kLong300 + "\r\nnext\r\n",
                 {Str(std::string(255, 'x')), Str("next")}},
        ReadCase{"EmptyFile", "", {Ended(true), Str(""), Int(0), Real(0), Ended(true)}},
        ReadCase{"LastLineWithoutLineEnd", "abc\r\n42", {Str("abc"), Int(42), Ended(true)}},
        ReadCase{"BareLfEndsALine",
                 "one\ntwo\n5\n6\n",
                 {Str("one"), Str("two"), Int(5), Int(6), Ended(true)}},
        ReadCase{"BareCrEndsALine", "a\rb", {Str("a"), Str("b")}},
        ReadCase{"CrLfIsOneLineEnd", "a\r\n\r\nb\r\n", {Str("a"), Str(""), Str("b")}},
        ReadCase{"BlanksBelongToTheText", "  x  \r\n", {Str("  x  ")}},
        ReadCase{"Windows1251IsDecoded", "\xCB\xE8\xED\xE7\xE0\r\n", {Str("Линза")}},
        // The longest run a number may have, and one past it: no number, and not read on.
        ReadCase{"LongestNumberRun", "1" + std::string(4095, '0') + "\r\n", {Real(1e4095L)}},
        ReadCase{"OverLongNumberRun",
                 std::string(1 << 20, '7') + "\r\n5\r\n",
                 {Real(0, true), Int(0, true)}}),
    [](const auto& info) { return std::string(info.param.name); });

using TextFileState = FileTest;

TEST_F(TextFileState, MissingFileFailsOnceAndLeavesTheTextAlone) {
    FileName = Path("missing.lum");
    OpFile();
    EXPECT_FALSE(FlagError);
    ResetFile();
    EXPECT_TRUE(FlagError);
    std::string s = "kept";
    ReadStr(s);
    EXPECT_EQ(s, "kept");
    EXPECT_TRUE(IoError());
    EXPECT_FALSE(IoError());
}

TEST_F(TextFileState, FolderCannotBeRead) {
    FileName = Dir();
    OpFile();
    ResetFile();
    EXPECT_TRUE(IoError());
}

TEST_F(TextFileState, EmptyNameCannotBeBound) {
    FileName.clear();
    OpFile();
    EXPECT_TRUE(FlagError);
    ResetFile();
    RewriteFile();
    EXPECT_TRUE(IoError());
}

TEST_F(TextFileState, OpFileClearsTheError) {
    FlagError = true;
    FileName = Path("x.lum");
    OpFile();
    EXPECT_FALSE(FlagError);
}

TEST_F(TextFileState, ReadingWithoutAnOpenFileFails) {
    FileName = Path("x.lum");
    OpFile();
    std::int16_t v = 5;
    ReadInt(v);
    EXPECT_TRUE(FlagError);
    EXPECT_EQ(v, 5);
}

TEST_F(TextFileState, LineNumbersAndMissingValues) {
    OpenForReading("sig\r\n\r\n\r\n  7\r\nx\n\n 12abc\r\n");
    std::string s;
    std::int16_t v = 0;
    ReadStr(s);
    EXPECT_EQ(TextFile::SceneFile().LastReadLine(), 1);
    ReadInt(v);
    EXPECT_EQ(TextFile::SceneFile().LastReadLine(), 4);
    ReadStr(s);
    EXPECT_EQ(TextFile::SceneFile().LastReadLine(), 5);
    EXPECT_FALSE(TextFile::SceneFile().ReadPastEnd());
    ReadInt(v);
    EXPECT_TRUE(FlagError);
    EXPECT_EQ(TextFile::SceneFile().LastReadLine(), 7);
    IoError();
    OpenForReading("5\r\n");
    ReadInt(v);
    EXPECT_FALSE(TextFile::SceneFile().ReadPastEnd());
    ReadInt(v);
    EXPECT_TRUE(TextFile::SceneFile().ReadPastEnd());
    EXPECT_FALSE(FlagError);
}

// Which value, if any, was read from a last line that the end of the file cut before its line
// end.
struct CutCase {
    const char* name;
    std::string bytes;
    std::vector<ReadStep::Op> reads;
    int cutLine;
};
std::ostream& operator<<(std::ostream& os, const CutCase& c) { return os << c.name; }

class TextFileCut : public FileTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(TextFileCut, TellsTheValueOfACutLastLine) {
    OpenForReading(GetParam().bytes);
    std::string text;
    std::int16_t integer = 0;
    HReal real = 0;
    for (const ReadStep::Op op : GetParam().reads) {
        if (op == ReadStep::Str) ReadStr(text);
        if (op == ReadStep::Int) ReadInt(integer);
        if (op == ReadStep::Real) ReadReal(real);
    }
    EXPECT_FALSE(FlagError);
    EXPECT_EQ(TextFile::SceneFile().CutLine(), GetParam().cutLine);
    // A new reading starts with nothing cut.
    OpenForReading("1\r\n");
    EXPECT_EQ(TextFile::SceneFile().CutLine(), 0);
}

using Op = ReadStep::Op;

INSTANTIATE_TEST_SUITE_P(
    TextFile, TextFileCut,
    ::testing::Values(CutCase{"CrLfEnded", "a\r\n5\r\n", {Op::Str, Op::Int}, 0},
                      CutCase{"BareLfEnded", "a\n5\n", {Op::Str, Op::Real}, 0},
                      CutCase{"BareCrEnded", "a\r5\r", {Op::Str, Op::Int}, 0},
                      CutCase{"CtrlZEnded", "a\r\n5\x1a", {Op::Str, Op::Int}, 0},
                      CutCase{"NumberCut", "a\r\n\r\n5", {Op::Str, Op::Real}, 3},
                      CutCase{"TextCut", "a\r\nbc", {Op::Str, Op::Str}, 2},
                      CutCase{"TextAfterTheNumberCut", "5 degrees", {Op::Int}, 1},
                      CutCase{"CutLineNotReached", "5\r\n6", {Op::Int}, 0},
                      CutCase{"OnlyBlanksAfterTheEnd", "5\r\n  ", {Op::Int, Op::Int}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextFileState, NumberLongerThanAnyIsTold) {
    OpenForReading("1\r\n" + std::string(4096, '2') + "\r\n" + std::string(4097, '3') + "\r\n");
    HReal v = 0;
    ReadReal(v);
    ReadReal(v);
    EXPECT_FALSE(FlagError);
    EXPECT_EQ(TextFile::SceneFile().OverlongLine(), 0);
    ReadReal(v);
    EXPECT_TRUE(FlagError);
    EXPECT_EQ(TextFile::SceneFile().OverlongLine(), 3);
    IoError();
    OpenForReading("1\r\n");
    EXPECT_EQ(TextFile::SceneFile().OverlongLine(), 0);
}

struct BlankRestCase {
    const char* name;
    std::string rest;
    bool blank;
};
std::ostream& operator<<(std::ostream& os, const BlankRestCase& c) { return os << c.name; }

class TextFileBlankRest : public FileTest, public ::testing::WithParamInterface<BlankRestCase> {};

TEST_P(TextFileBlankRest, TellsEmptyLinesFromText) {
    OpenForReading(GetParam().rest);
    EXPECT_EQ(TextFile::SceneFile().RestIsBlank(), GetParam().blank);
    EXPECT_FALSE(FlagError);
}

INSTANTIATE_TEST_SUITE_P(TextFile, TextFileBlankRest,
                         ::testing::Values(BlankRestCase{"Nothing", "", true},
                                           BlankRestCase{"EmptyLines", "\r\n\r\n \t\r\n", true},
                                           BlankRestCase{"TextAfterCtrlZ",
                                                         "\r\n\x1a"
                                                         "ELEMENT",
                                                         true},
                                           BlankRestCase{"Text", "\r\n\r\nelement\r\n", false},
                                           BlankRestCase{"TextBeyond255Blanks",
                                                         std::string(300, ' ') + "x", false}),
                         [](const auto& info) { return std::string(info.param.name); });

int beeps = 0;

TEST(TextFileBeep, GoesToTheInstalledHandler) {
    beeps = 0;
    Beep();  // the default does nothing
    SetBeepHandler([] { ++beeps; });
    Beep();
    Beep();
    SetBeepHandler(nullptr);
    Beep();
    EXPECT_EQ(beeps, 2);
}

}  // namespace
