// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <QStringEncoder>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "file_fixture.h"
#include "persistence/text_file.h"
#include "recording_surface.h"
#include "scene/lens.h"
#include "scene/plate.h"
#include "scene/scene_load.h"
#include "scene/scene_root.h"

namespace {

using Outcome = TLumoApp::LoadOutcome;

// The line end is added after the last entry too, so records built here can be joined with + and
// the next one starts on its own line. An empty string in the list gives an empty line, not
// nothing.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

// The blank at the end belongs to the line. It is written out with the rest, so dropping it would
// break the byte-for-byte comparisons.
const std::string kSig = "VIRO CORP. 1996 TELPRAX ";
const std::string kLensName = "\xCB\xE8\xED\xE7\xE0";  // "Линза" in Windows-1251

// The worked example: the default lens at (300, 150).
const std::string kWorkedExample = Lines(
    {kSig, "ELEMENT", "2", kLensName, "2", " 3.00000000000000E+0002", " 1.50000000000000E+0002",
     " 0.00000000000000E+0000", " 2.00000000000000E+0002", "-1.50000000000000E+0002",
     " 7.00000000000000E+0001", " 2.00000000000000E+0002", "1", "1"});

std::string LensRecord(const std::string& glass = "2", const std::string& x = "300") {
    return Lines(
        {"ELEMENT", "2", "any name", glass, x, "150", "0", "200", "-150", "70", "200", "1", "1"});
}
// A mirror record has only 9 lines: after the common head and the position come just two reals,
// the ones that load into Rad and Al.
std::string MirrorRecord(const std::string& glass = "1") {
    return Lines({"ELEMENT", "102", "m", glass, "100", "100", "0", "100", "90"});
}
std::string PlateRecord(const std::string& glass = "2", const std::string& t1 = "1") {
    return Lines({"ELEMENT", "1", "p", glass, "50", "60", "0", t1, "1", "1", "1", "0", "0", "200",
                  "0", "200", "50", "0", "50"});
}

// The same lens as in kWorkedExample. The 2 after the four reals is the glass, which the file
// holds earlier, in the record's head; the two surface types come last in both.
const PLensBuf kLensBuf{200, -150, 70, 200, 2, 1, 1};
const P4Angle kPlateBuf{0, 0, 1, 200, 0, 1, 200, 50, 1, 0, 50, 1, 2};

// Everything the file carries of a component, to compare a saved one with its loaded copy.
struct ComponentImage {
    PDeter deter;
    std::string name;
    PIndOfRef ind;
    HReal x, y, a;
    std::vector<HReal> params;
    // No line of a record holds this number. Comparing it shows that loading built the component's
    // own parts again and did not only restore its values.
    int slaves;
};

// Accepts only components that are also a TGroup, since Ind and the count are read through that
// cast. Integers are turned into HReal so that one vector can hold the values of any of the three
// kinds; another kind would leave params empty and be compared by the common fields alone.
ComponentImage ImageOf(const Lumo* e) {
    const auto* g = dynamic_cast<const TGroup*>(e);
    ComponentImage im{e->Deter,   e->Name,    g->Ind, e->Coord.X,
                      e->Coord.Y, e->Coord.A, {},     g->GetCount()};
    if (const auto* m = dynamic_cast<const TSferMirror*>(e)) {
        // Rad and Al are the two values a mirror's record stores. Its Data is worked out from
        // them, so it is not compared here.
        im.params = {m->Rad, m->Al};
    } else if (const auto* l = dynamic_cast<const TLens*>(e)) {
        const PLensBuf& d = l->Data;
        im.params = {d.Rad1, d.Rad2, d.Dist, d.Dsvet, HReal(d.Ind), HReal(d.Typ1), HReal(d.Typ2)};
    } else if (const auto* p = dynamic_cast<const TPlate*>(e)) {
        const P4Angle& d = p->Da;
        im.params = {d.X1, d.Y1,        HReal(d.T1), d.X2, d.Y2,        HReal(d.T2), d.X3,
                     d.Y3, HReal(d.T3), d.X4,        d.Y4, HReal(d.T4), HReal(d.Ind)};
    }
    return im;
}

// Reals are compared exactly, with no tolerance. This holds after a round trip only for values
// that survive being written with 15 digits, so components meant for this check need numbers
// chosen accordingly.
void ExpectSameComponent(const Lumo* a, const Lumo* b) {
    const ComponentImage ia = ImageOf(a), ib = ImageOf(b);
    EXPECT_EQ(ia.deter, ib.deter);
    EXPECT_EQ(ia.name, ib.name);
    EXPECT_EQ(ia.ind, ib.ind);
    EXPECT_EQ(ia.x, ib.x);
    EXPECT_EQ(ia.y, ib.y);
    EXPECT_EQ(ia.a, ib.a);
    EXPECT_EQ(ia.params, ib.params);
    EXPECT_EQ(ia.slaves, ib.slaves);
}

// The primitives a component draws: its surfaces, as the window would show them.
std::vector<RecordedPrimitive> DrawingOf(TLumoApp& root, int index) {
    // The cast relies on the root having been made with a RecordingSurface. Roots in one test
    // share that surface, so it is emptied first to leave only this component's primitives, and
    // the list is returned as a copy because the next call empties it again.
    auto* surface = static_cast<RecordingSurface*>(root.WinMain);
    surface->primitives.clear();
    root.GetEl(index)->Draw();
    return surface->primitives;
}

void ExpectSameDrawing(const std::vector<RecordedPrimitive>& a,
                       const std::vector<RecordedPrimitive>& b) {
    // A difference in size ends this helper before the loop could index past the shorter list. It
    // leaves only the helper, so the calling test still runs on.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].kind, b[i].kind);
        for (int k = 0; k < 8; ++k) EXPECT_EQ(a[i].c[k], b[i].c[k]) << "primitive " << i;
    }
}

// Tests here work through the program's global file state: FileName, FlagSave and FlagError are
// shared, so a test sets the name before each load or save and sets FlagSave itself before
// checking that it is unchanged.
class SceneFileTest : public FileTest {
protected:
    // Writes the root as the save command does: bind, write, commit; true when all went well.
    bool Save(TLumoApp& root, const std::string& path) {
        FileName = path;
        OpFile();
        root.WriteComp(TextFile::SceneFile());
        CloseFile();
        // Asked only after CloseFile, because the commit itself can fail as well as the writing. A
        // false result therefore covers each step from binding to closing.
        return !IoError();
    }

    // Goes through a real file so that the ordinary Load is what gets tested. Each call overwrites
    // the same in.lum, and the returned root points at surface_, so it must not outlive the
    // fixture.
    std::unique_ptr<TLumoApp> LoadBytes(const std::string& bytes) {
        WriteBytesTo(Path("in.lum"), bytes);
        FileName = Path("in.lum");
        return TLumoApp::Load(&surface_);
    }

    // The demonstration scene: a plate, a turned mirror and a lens, the lens at index 0.
    std::unique_ptr<TLumoApp> ThreeComponents() {
        // Each Insert puts its component at the front, so the order of the calls is the reverse of
        // the indexes: the plate goes in first and ends at index 2, the mirror at 1, the lens at
        // 0. The values differ from the defaults so that a field that is swapped or lost shows up.
        auto root = std::make_unique<TLumoApp>(&surface_);
        P4Angle prism = kPlateBuf;
        // A corner with a fraction that needs only six digits, so it comes back exactly. The
        // changed side type and glass below would likewise reveal a mix-up with their neighbours.
        prism.X3 = 100.125L;
        prism.T2 = 3;
        prism.Ind = 4;
        root->Insert(std::make_unique<TPlate>(root.get(), prism, PCoord{12.5L, -0.1L, 0}));
        root->Insert(std::make_unique<TSferMirror>(root.get(), -80, 60, PCoord{400, 300, 375}));
        PLensBuf lens = kLensBuf;
        lens.Rad1 = 33.3333333333333L;  // 15 digits: comes back exactly
        lens.Typ2 = 2;
        lens.Ind = 8;
        root->Insert(std::make_unique<TLens>(root.get(), lens, PCoord{300, 150, -15}));
        return root;
    }

    RecordingSurface surface_;
};

TEST_F(SceneFileTest, WorkedExampleByteForByte) {
    TLumoApp root(&surface_);
    root.Insert(std::make_unique<TLens>(&root, kLensBuf, PCoord{300, 150, 0}));
    // Set to false beforehand so that the last check can tell whether the writing changed it.
    FlagSave = false;
    ASSERT_TRUE(Save(root, Path("lens.lum")));
    EXPECT_EQ(ReadBytes(Path("lens.lum")), kWorkedExample);
    EXPECT_FALSE(FlagSave) << "the scheme is marked saved by its document, not by the writing";
}

// The scene-file description's worked examples are files as the program writes them: each
// reads without a stop and is written back byte for byte.
TEST_F(SceneFileTest, DocumentedExamplesReadAndWriteBackByteForByte) {
    std::ifstream doc(LUMO_DOCS "/scene-format.md");
    ASSERT_TRUE(doc.good());
    std::vector<std::string> examples;
    std::string line;
    // A line starting with a fence switches between inside and outside a block, and an opening
    // fence starts a new example. getline has removed the LF, so the file's CR LF is put back when
    // a line is collected.
    for (bool inBlock = false; std::getline(doc, line);) {
        if (line.rfind("```", 0) == 0) {
            inBlock = !inBlock;
            if (inBlock) examples.emplace_back();
            continue;
        }
        if (inBlock) examples.back() += line + "\r\n";
    }
    // The document may hold other fenced blocks. Only those whose first line is exactly the
    // signature, trailing blank included, count as scene files.
    std::erase_if(examples, [](const std::string& e) { return e.rfind(kSig + "\r\n", 0) != 0; });
    // Guards against passing with nothing checked, for instance if the fences or the signature in
    // the document changed.
    EXPECT_GE(examples.size(), 3u);
    QStringEncoder toFile("windows-1251");
    for (const std::string& utf8 : examples) {
        // The document is UTF-8 while a scene file is Windows-1251, so the text is encoded before
        // it can serve as input and as the expected output.
        const QByteArray encoded = toFile(QString::fromStdString(utf8));
        const std::string bytes(encoded.constData(), static_cast<std::size_t>(encoded.size()));
        SCOPED_TRACE(utf8);
        auto loaded = LoadBytes(bytes);
        EXPECT_FALSE(loaded->LoadStoppedEarly);
        // With a single component the reversal of order on loading cannot show, so the bytes
        // written back can be compared directly.
        ASSERT_EQ(loaded->GetCount(), 1);
        ASSERT_TRUE(Save(*loaded, Path("again.lum")));
        EXPECT_EQ(ReadBytes(Path("again.lum")), bytes);
    }
}

TEST_F(SceneFileTest, EmptySchemeIsTheSignatureAlone) {
    TLumoApp root(&surface_);
    ASSERT_TRUE(Save(root, Path("empty.lum")));
    EXPECT_EQ(ReadBytes(Path("empty.lum")), Lines({kSig}));
    // A file of no bytes is also a clean end, not a cut one: there is no unfinished line in it.
    for (const std::string& bytes : {Lines({kSig}), std::string()}) {
        auto loaded = LoadBytes(bytes);
        EXPECT_EQ(loaded->GetCount(), 0);
        EXPECT_FALSE(loaded->LoadStoppedEarly);
    }
}

// The signature takes 1 line, the lens 13, the mirror 9 and the plate 19, which makes 42.
TEST_F(SceneFileTest, OneOfEachHas42Lines) {
    auto root = ThreeComponents();
    ASSERT_TRUE(Save(*root, Path("three.lum")));
    const std::string bytes = ReadBytes(Path("three.lum"));
    std::size_t lines = 0;
    for (std::size_t p = bytes.find("\r\n"); p != std::string::npos; p = bytes.find("\r\n", p + 2))
        ++lines;
    EXPECT_EQ(lines, 42u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1);  // no bare LF anywhere
}

TEST_F(SceneFileTest, SaveAndLoadReverseTheOrderAndKeepEveryComponent) {
    auto root = ThreeComponents();
    ASSERT_TRUE(Save(*root, Path("three.lum")));
    FileName = Path("three.lum");
    auto loaded = TLumoApp::Load(&surface_);
    EXPECT_FALSE(loaded->LoadStoppedEarly);
    ASSERT_EQ(loaded->GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("saved index " + std::to_string(i));
        // Components are written from index 0 on, and each record read goes to the front. Of
        // three, saved index 0 is therefore loaded at 2, index 1 stays at 1 and index 2 comes to
        // 0.
        ExpectSameComponent(root->GetEl(i), loaded->GetEl(2 - i));
        ExpectSameDrawing(DrawingOf(*root, i), DrawingOf(*loaded, 2 - i));
    }
    // A second round trip gives the first order back, and the same bytes.
    ASSERT_TRUE(Save(*loaded, Path("again.lum")));
    FileName = Path("again.lum");
    auto twice = TLumoApp::Load(&surface_);
    ASSERT_EQ(twice->GetCount(), 3);
    for (int i = 0; i < 3; ++i) ExpectSameComponent(root->GetEl(i), twice->GetEl(i));
    ASSERT_TRUE(Save(*twice, Path("third.lum")));
    EXPECT_EQ(ReadBytes(Path("third.lum")), ReadBytes(Path("three.lum")));
}

// 2/3 is written with 15 significant digits and returns as 0.666666666666667, not as the value in
// memory. The other two numbers have a single significant digit and return unchanged; 1e4000 lies
// beyond a double and needs the range of an 80-bit long double and a four-digit exponent.
TEST_F(SceneFileTest, RealsComeBackRoundedToFifteenDigits) {
    TLumoApp root(&surface_);
    root.Insert(std::make_unique<TSferMirror>(&root, 2.0L / 3, 1e-300L, PCoord{-1e4000L, 0, 0}));
    ASSERT_TRUE(Save(root, Path("m.lum")));
    FileName = Path("m.lum");
    auto loaded = TLumoApp::Load(&surface_);
    ASSERT_EQ(loaded->GetCount(), 1);
    const auto* m = static_cast<const TSferMirror*>(loaded->GetEl(0));
    EXPECT_EQ(m->Rad, 0.666666666666667L);
    EXPECT_EQ(m->Al, 1e-300L);
    EXPECT_EQ(m->Coord.X, -1e4000L);
}

TEST_F(SceneFileTest, LoadedRootIsAPlainRoot) {
    auto loaded = LoadBytes(kWorkedExample);
    EXPECT_EQ(loaded->Master, loaded.get());
    EXPECT_EQ(loaded->WinMain, &surface_);
    EXPECT_EQ(loaded->Coord.X, 0);
    EXPECT_EQ(loaded->Coord.Y, 0);
    EXPECT_EQ(loaded->Coord.A, 0);
    EXPECT_EQ(loaded->Ind, 1);
    EXPECT_EQ(loaded->MashtabX, 1);
    EXPECT_EQ(loaded->MashtabY, 1);
    ASSERT_EQ(loaded->GetCount(), 1);
    EXPECT_EQ(loaded->GetEl(0)->Master, loaded.get());
}

// Descriptors of the file that stay open in this process and name `path`.
int OpenDescriptorsOf(const std::string& path) {
    int n = 0;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const auto target = std::filesystem::read_symlink(fd.path(), ec);
        if (!ec && target == std::filesystem::path(path)) ++n;
    }
    return n;
}

TEST_F(SceneFileTest, FileIsClosedAfterALoad) {
    // Three ways for a load to end: cleanly, at text after the last record, and inside a record at
    // a real that is out of range. The count is taken while the loaded root is still alive, so it
    // is the load that must have closed the file and not the root's destruction.
    for (const std::string& bytes : {kWorkedExample, kWorkedExample + "junk\r\n",
                                     Lines({kSig, "ELEMENT", "2", "x", "1", "1e9999"})}) {
        auto loaded = LoadBytes(bytes);
        EXPECT_EQ(OpenDescriptorsOf(std::filesystem::canonical(Path("in.lum"))), 0);
    }
}

// ---- The reader's stopping rules ------------------------------------------------------------

struct ReaderCase {
    // Becomes part of the test's name, so it must be unique in the list and made of letters,
    // digits or underscores.
    const char* name;
    std::string bytes;
    // A later record stands before an earlier one: a lens, a mirror and a plate in the file give
    // 1, 102, 2.
    std::vector<PDeter> kinds;  // the loaded components, index 0 first
    Outcome outcome;
    int line;  // where the reader stopped; 0 for a clean end
};

// Lets the test framework print a failing case by its name in place of the raw bytes. It has to be
// in the namespace of ReaderCase to be found.
std::ostream& operator<<(std::ostream& os, const ReaderCase& c) { return os << c.name; }

class SceneReader : public SceneFileTest, public ::testing::WithParamInterface<ReaderCase> {};

TEST_P(SceneReader, StopsWhereTheRulesSay) {
    const ReaderCase& c = GetParam();
    auto loaded = LoadBytes(c.bytes);
    std::vector<PDeter> kinds;
    for (int i = 0; i < loaded->GetCount(); ++i) kinds.push_back(loaded->GetEl(i)->Deter);
    EXPECT_EQ(kinds, c.kinds);
    EXPECT_EQ(loaded->LoadReport.Outcome, c.outcome);
    EXPECT_EQ(loaded->LoadReport.Line, c.line);
    // The flag is wider than its name: it is also set for Cut, not only for the outcome
    // StoppedEarly.
    EXPECT_EQ(loaded->LoadStoppedEarly, c.outcome != Outcome::Clean);
}

// Must stay below kSig. Constants in one source file are initialised in the order they are
// written, and this one is built from kSig at startup.
const std::string kThree = Lines({kSig}) + LensRecord() + MirrorRecord() + PlateRecord();

INSTANTIATE_TEST_SUITE_P(
    SceneFile, SceneReader,
    ::testing::Values(
        ReaderCase{"OneOfEach", kThree, {1, 102, 2}, Outcome::Clean, 0},
        ReaderCase{"WorkedExample", kWorkedExample, {2}, Outcome::Clean, 0},
        ReaderCase{"EndsWithEmptyLines", kThree + "\r\n\r\n  \r\n", {1, 102, 2}, Outcome::Clean, 0},
        ReaderCase{"EndsWithCtrlZ",
                   kThree + "\x1a"
                            "garbage",
                   {1, 102, 2},
                   Outcome::Clean,
                   0},
        ReaderCase{"AnyFirstLine", Lines({"whatever"}) + LensRecord(), {2}, Outcome::Clean, 0},
        ReaderCase{"EmptyFirstLine", Lines({""}) + LensRecord(), {2}, Outcome::Clean, 0},
        ReaderCase{
            "FirstLineIsTheKeyword", LensRecord() + LensRecord(), {}, Outcome::StoppedEarly, 2},
        ReaderCase{"BareLfLines",
                   [] {
                       std::string s = kWorkedExample;
                       // Each round removes the CR of the first pair left, so the search can start
                       // from the beginning again and the loop ends when no pair remains.
                       for (std::size_t p; (p = s.find("\r\n")) != std::string::npos;)
                           s.erase(p, 1);
                       return s;
                   }(),
                   {2},
                   Outcome::Clean,
                   0},
        ReaderCase{"LowerCaseKeyword",
                   Lines({kSig}) + LensRecord() + "element\r\n" + LensRecord(),
                   {2},
                   Outcome::StoppedEarly,
                   15},
        ReaderCase{"KeywordWithTrailingBlank",
                   Lines({kSig}) + LensRecord() + "ELEMENT \r\n",
                   {2},
                   Outcome::StoppedEarly,
                   15},
        ReaderCase{"TextAfterTheLastRecord",
                   kWorkedExample + "\r\nnotes\r\n",
                   {2},
                   Outcome::StoppedEarly,
                   16},
        ReaderCase{"CodeZero",
                   Lines({kSig}) + LensRecord() + Lines({"ELEMENT", "0"}),
                   {2},
                   Outcome::StoppedEarly,
                   16},
        ReaderCase{"CodeOfAStraightSurface",
                   Lines({kSig, "ELEMENT", "100"}) + LensRecord(),
                   {},
                   Outcome::StoppedEarly,
                   3},
        ReaderCase{"CodeOfAnArcSurface",
                   Lines({kSig}) + PlateRecord() + Lines({"ELEMENT", "101"}),
                   {1},
                   Outcome::StoppedEarly,
                   22},
        ReaderCase{"UnknownCode", Lines({kSig, "ELEMENT", "99"}), {}, Outcome::StoppedEarly, 3},
        ReaderCase{"IllFormedCode",
                   Lines({kSig, "ELEMENT", "2x"}) + LensRecord(),
                   {},
                   Outcome::StoppedEarly,
                   3},
        ReaderCase{"KeywordAtTheEnd",
                   Lines({kSig}) + LensRecord() + Lines({"ELEMENT"}),
                   {2},
                   Outcome::StoppedEarly,
                   16},
        ReaderCase{"GlassZero",
                   Lines({kSig}) + LensRecord() + PlateRecord("0") + LensRecord(),
                   {2},
                   Outcome::StoppedEarly,
                   15},
        ReaderCase{
            "GlassAfterTheLast", Lines({kSig}) + MirrorRecord("15"), {}, Outcome::StoppedEarly, 2},
        ReaderCase{"GlassNine", Lines({kSig}) + MirrorRecord("9"), {102}, Outcome::Clean, 0},
        ReaderCase{"GlassFourteen", Lines({kSig}) + LensRecord("14"), {2}, Outcome::Clean, 0},
        ReaderCase{"GlassNegative", Lines({kSig}) + LensRecord("-1"), {}, Outcome::StoppedEarly, 2},
        ReaderCase{"GlassEight", Lines({kSig}) + LensRecord("8"), {2}, Outcome::Clean, 0},
        ReaderCase{
            "GlassIllFormed", Lines({kSig}) + LensRecord("2.0"), {}, Outcome::StoppedEarly, 5},
        // A damaged record: its component never enters; nothing after the bad line is read.
        ReaderCase{"SideTypeNotAnInteger",
                   Lines({kSig}) + PlateRecord("2", "1.5") + LensRecord(),
                   {},
                   Outcome::StoppedEarly,
                   9},
        ReaderCase{"IllFormedReal",
                   Lines({kSig}) + LensRecord("2", "3,0") + LensRecord(),
                   {},
                   Outcome::StoppedEarly,
                   6},
        ReaderCase{"RealOutOfRange",
                   Lines({kSig}) + LensRecord("2", "1e5000"),
                   {},
                   Outcome::StoppedEarly,
                   6},
        ReaderCase{"EndsInsideARecord",
                   Lines({kSig, "ELEMENT", "2", "n", "2", "300", "150"}),
                   {2},
                   Outcome::StoppedEarly,
                   2},
        ReaderCase{
            "EndsBeforeTheGlass", Lines({kSig, "ELEMENT", "1", "n"}), {}, Outcome::StoppedEarly, 2},
        // A file cut before its last line end: what was read stays, and the cut is told.
        ReaderCase{"LastNumberCut",
                   kWorkedExample.substr(0, kWorkedExample.size() - 2),
                   {2},
                   Outcome::Cut,
                   14},
        ReaderCase{"KeywordCut", Lines({kSig}) + LensRecord() + "ELEM", {2}, Outcome::Cut, 15},
        ReaderCase{"SignatureCut", "VIRO CORP.", {}, Outcome::Cut, 1},
        ReaderCase{"EndedByCtrlZInsteadOfALineEnd",
                   kWorkedExample.substr(0, kWorkedExample.size() - 2) + "\x1a",
                   {2},
                   Outcome::Clean,
                   0},
        ReaderCase{"OverLongNumber",
                   Lines({kSig}) + LensRecord("2", std::string(100000, '3')),
                   {},
                   Outcome::StoppedEarly,
                   6},
        ReaderCase{"NumbersAfterEmptyLines",
                   Lines({kSig, "ELEMENT", "", "2", "n", "  2", "", "300", "150 degrees", "0",
                          "200", "-150", "70", "200", "1", "1"}),
                   {2},
                   Outcome::Clean,
                   0}),
    [](const auto& info) { return std::string(info.param.name); });

// However a complete file is cut, the reading never ends as if the file were whole: cut at a
// line end it reads as the shorter file it is, cut inside a line it says so.
TEST_F(SceneFileTest, EveryCutOfAnExampleIsTold) {
    const std::string whole = ReadBytes(LUMO_EXAMPLES "/mirror_focus.lum");
    // An empty or very short example would let the loop below pass with hardly a cut tried.
    ASSERT_GT(whole.size(), 100u);
    ASSERT_FALSE(LoadBytes(whole)->LoadStoppedEarly);
    // Length 0 is left out because an empty file ends cleanly, and the full length because it is
    // no cut.
    for (std::size_t length = 1; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        const std::string cut = whole.substr(0, length);
        const Outcome outcome = LoadBytes(cut)->LoadReport.Outcome;
        // Finds a CR or an LF, whichever comes last. A cut between the two thus leaves an empty
        // last line and counts as a cut at a line end.
        const std::size_t end = cut.find_last_of("\r\n");
        const std::string last = cut.substr(end == std::string::npos ? 0 : end + 1);
        if (last.empty()) {
            // Either other outcome is possible here: a cut between records gives a shorter clean
            // file, one inside a record stops early.
            EXPECT_NE(outcome, Outcome::Cut);
        } else if (last.find_first_not_of(' ') == std::string::npos) {
            EXPECT_EQ(outcome, Outcome::StoppedEarly);  // the value is missing altogether
        } else {
            // Cut where the rest still reads as a value ("5" of "50"); a cut that leaves no
            // number ("1." or "1.5E") is a value that does not read.
            EXPECT_TRUE(outcome == Outcome::Cut || outcome == Outcome::StoppedEarly);
        }
    }
    // The field of 50 degrees cut to 5.
    EXPECT_EQ(LoadBytes(whole.substr(0, 171))->LoadReport.Outcome, Outcome::Cut);
}

// 5000 digits and "3,0" both stop the reading at the same field. Overlong is what tells the two
// apart, so it must stay false for a number that is merely ill-formed.
TEST_F(SceneFileTest, NumberLineLongerThanAnyIsTold) {
    EXPECT_TRUE(
        LoadBytes(Lines({kSig}) + LensRecord("2", std::string(5000, '3')))->LoadReport.Overlong);
    EXPECT_FALSE(LoadBytes(Lines({kSig}) + LensRecord("2", "3,0"))->LoadReport.Overlong);
    EXPECT_FALSE(LoadBytes(kWorkedExample)->LoadReport.Overlong);
}

// What a load tells of the file's first line and of the components read: a file that is no
// scheme at all has neither the signature nor a component.
struct SchemeCase {
    const char* name;
    std::string bytes;
    // True only when both signs are missing. The signature alone makes an empty scheme, and one
    // component read makes up for a strange first line.
    bool notAScheme;
};
std::ostream& operator<<(std::ostream& os, const SchemeCase& c) { return os << c.name; }

class SceneSignature : public SceneFileTest, public ::testing::WithParamInterface<SchemeCase> {};

TEST_P(SceneSignature, TellsAFileThatIsNoScheme) {
    const auto loaded = LoadBytes(GetParam().bytes);
    EXPECT_EQ(NotAScheme(loaded->LoadReport), GetParam().notAScheme);
    EXPECT_EQ(loaded->LoadReport.Read, loaded->GetCount());
}

// The picture's bytes are given with their length, 10, because the string would otherwise end at
// the first zero byte. A file that starts with the keyword has its first line taken for the
// signature, so no record is read and it counts as no scheme.
INSTANTIATE_TEST_SUITE_P(
    SceneFile, SceneSignature,
    ::testing::Values(SchemeCase{"Empty", "", true},
                      SchemeCase{"Picture", std::string("\x89PNG\r\n\x1a\n\0\0", 10), true},
                      SchemeCase{"Text", "Dear colleagues,\r\nthe lesson\r\n", true},
                      SchemeCase{"FirstLineIsTheKeyword", LensRecord() + LensRecord(), true},
                      SchemeCase{"EmptyScheme", Lines({kSig}), false},
                      SchemeCase{"OtherFirstLineWithARecord", Lines({"x"}) + LensRecord(), false},
                      SchemeCase{"WorkedExample", kWorkedExample, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Load returns a root even when nothing could be opened, so callers must look at the report and
// not at the pointer. A directory as the name fails in the same way as a missing file.
TEST_F(SceneFileTest, MissingFileLoadsNothing) {
    FileName = Path("missing.lum");
    auto loaded = TLumoApp::Load(&surface_);
    EXPECT_EQ(loaded->GetCount(), 0);
    EXPECT_EQ(loaded->LoadReport.Outcome, Outcome::OpenFailed);
    EXPECT_TRUE(loaded->LoadStoppedEarly);
    FileName = Dir();
    EXPECT_EQ(TLumoApp::Load(&surface_)->LoadReport.Outcome, Outcome::OpenFailed);
}

// The record has a lens's code but the name of a mirror. The code decides the kind, the name line
// is read and dropped, and the component gets the fixed name of its kind.
TEST_F(SceneFileTest, NameAndKindComeFromTheCode) {
    auto loaded =
        LoadBytes(Lines({kSig, "ELEMENT", "2", "\xC7\xE5\xF0\xEA\xE0\xEB\xEE", "3", "300", "150",
                         "0", "200", "-150", "70", "200", "1", "1"}));  // name "Зеркало"
    ASSERT_EQ(loaded->GetCount(), 1);
    auto* lens = dynamic_cast<TLens*>(loaded->GetEl(0));
    ASSERT_NE(lens, nullptr);
    EXPECT_EQ(dynamic_cast<TSferMirror*>(lens), nullptr);
    EXPECT_EQ(lens->Name, "Линза");
    EXPECT_EQ(lens->Deter, det_Lens);
    EXPECT_EQ(lens->Ind, 3);
    // One glass line sets both copies, the group's Ind and the one in Data.
    EXPECT_EQ(lens->Data.Ind, 3);
    EXPECT_EQ(lens->GetCount(), 4);
}

TEST_F(SceneFileTest, GlassOfTheHeadIsTheComponentsGlass) {
    auto loaded = LoadBytes(Lines({kSig}) + PlateRecord("3") + MirrorRecord("3"));
    ASSERT_EQ(loaded->GetCount(), 2);
    // The mirror is the second record in the file, so it is at index 0.
    auto* mirror = dynamic_cast<TSferMirror*>(loaded->GetEl(0));
    auto* plate = dynamic_cast<TPlate*>(loaded->GetEl(1));
    ASSERT_TRUE(mirror && plate);
    EXPECT_EQ(mirror->Ind, 3);
    EXPECT_EQ(mirror->Name, "Сферическое Зеркало");
    EXPECT_EQ(mirror->Data.Rad1, 110);  // derived from Rad and Al, not stored
    EXPECT_EQ(plate->Ind, 3);
    EXPECT_EQ(plate->Da.Ind, 3);
    EXPECT_EQ(plate->Name, "Четырёхугольник ");
}

// The same value as an integer, with an exponent, and with leading blanks and a fraction. The
// exponent needs neither a sign nor four digits when read, unlike in the files the program writes.
TEST_F(SceneFileTest, OtherNumberFormsLoadTheSameValues) {
    auto a = LoadBytes(Lines({kSig, "ELEMENT", "2", "n", "2", "300", "3E2", "  300.0", "200",
                              "-150", "70", "200", "1", "1"}));
    ASSERT_EQ(a->GetCount(), 1);
    EXPECT_EQ(a->GetEl(0)->Coord.X, 300);
    EXPECT_EQ(a->GetEl(0)->Coord.Y, 300);
    EXPECT_EQ(a->GetEl(0)->Coord.A, 300);
}

// A field that does not read: the components before the damaged record stay, it never
// enters (it would be an invisible, unpickable component saved later as a clean record).
TEST_F(SceneFileTest, DamagedRecordNeverEntersTheScene) {
    // One bad side type, one bad real and two bad glass numbers, so both the head and the fields
    // after it are covered for different kinds.
    for (const std::string& damaged :
         {PlateRecord("2", "1.5"), LensRecord("2", "3,0"), LensRecord("x"), MirrorRecord("1e")}) {
        // The sound plate behind the damaged record must not load either: a count of 1 shows that
        // the reader neither kept the bad record nor went on to the next keyword.
        auto loaded = LoadBytes(Lines({kSig}) + LensRecord("3") + damaged + PlateRecord());
        ASSERT_EQ(loaded->GetCount(), 1);
        EXPECT_EQ(loaded->GetEl(0)->Deter, det_Lens);
        EXPECT_EQ(loaded->GetEl(0)->Coord.X, 300);
        EXPECT_EQ(loaded->LoadReport.Outcome, Outcome::StoppedEarly);
        EXPECT_TRUE(FlagError);  // the reader leaves the failure for the caller to see
        // Called for its effect on the pending error, with the result dropped, so that the next
        // damaged file starts without it.
        IoError();
    }
}

// ---- Saving that fails ----------------------------------------------------------------------

TEST_F(SceneFileTest, SaveThatCannotBeCreatedKeepsFlagSave) {
    // "plain" is an ordinary file, so a path that uses it as a directory cannot be created,
    // whatever rights the test runs with.
    WriteBytesTo(Path("plain"), "x");
    auto root = ThreeComponents();
    FlagSave = false;
    EXPECT_FALSE(Save(*root, Path("plain/scene.lum")));
    EXPECT_FALSE(FlagSave);
    EXPECT_EQ(ReadBytes(Path("plain")), "x");
}

TEST_F(SceneFileTest, FullDiskKeepsThePreviousFileByteForByte) {
    const std::string target = Path("scene.lum");
    WriteBytesTo(target, kWorkedExample);
    auto root = ThreeComponents();
    FlagSave = false;
    {
        // The inner block ends the limit's life before the checks that follow it.
        FileSizeLimit limit(300);  // the 42 lines need about 800 bytes
        EXPECT_FALSE(Save(*root, target));
    }
    EXPECT_FALSE(FlagSave);
    EXPECT_EQ(ReadBytes(target), kWorkedExample);
    // One entry means that the failed save left no partial file beside the old one.
    EXPECT_EQ(EntryCount(Dir()), 1);
}

// The save command: a probe line that never reaches the old file, then the scene itself.
TEST_F(SceneFileTest, ProbeLineDoesNotRemain) {
    const std::string target = Path("scene.lum");
    WriteBytesTo(target, "old contents\r\n");
    TLumoApp root(&surface_);
    root.Insert(std::make_unique<TLens>(&root, kLensBuf, PCoord{300, 150, 0}));
    FileName = target;
    OpFile();
    RewriteFile();
    WriteStr("previous.lum");
    // Drops the probe line and leaves the old file as it was. The binding made by OpFile stays,
    // which is why the scene can be written next without setting the name or binding again.
    DiscardFile();
    ASSERT_FALSE(IoError());
    EXPECT_EQ(ReadBytes(target), "old contents\r\n");
    root.WriteComp(TextFile::SceneFile());
    CloseFile();
    ASSERT_FALSE(IoError());
    EXPECT_EQ(ReadBytes(target), kWorkedExample);
}

}  // namespace
