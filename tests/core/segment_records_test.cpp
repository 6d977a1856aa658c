// SPDX-License-Identifier: GPL-3.0-or-later
// The segments' records in the scene file: each reads and is written back byte for byte, and
// a record cut short or holding a value that makes no segment is refused whole.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringEncoder>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "scene/component_kinds.h"
#include "scene/scene_load.h"
#include "scene/scene_root.h"

namespace {

using Outcome = TLumoApp::LoadOutcome;

const std::string kSig = "VIRO CORP. 1996 TELPRAX ";

// The lines, UTF-8 here, as the file holds them: Windows-1251, each ending in CR LF.
QByteArray FileOf(const std::vector<std::string>& lines) {
    std::string utf8;
    for (const std::string& l : lines) utf8 += l + "\r\n";
    QStringEncoder toFile("windows-1251");
    return toFile(QString::fromStdString(utf8));
}

// A record with a value of its own in every field, as the program writes it.
struct RecordCase {
    const char* name;
    PDeter code;
    std::vector<std::string> lines;  // from "ELEMENT" on
    std::vector<HReal> values;       // its own lines, as the kind's entry gives them
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

const RecordCase kRecords[] = {
    {"flat_mirror",
     3,
     {"ELEMENT", "3", "Плоское зеркало", "4", " 1.25000000000000E+0002", "-3.50000000000000E+0001",
      " 4.50000000000000E+0001", " 8.75000000000000E+0001", "0"},
     {87.5L, 0}},
    {"stop",
     5,
     {"ELEMENT", "5", "Преграда", "4", " 1.25000000000000E+0002", "-3.50000000000000E+0001",
      " 4.50000000000000E+0001", " 6.25000000000000E+0001"},
     {62.5L}},
    {"aperture",
     6,
     {"ELEMENT", "6", "Диафрагма", "4", " 1.25000000000000E+0002", "-3.50000000000000E+0001",
      " 4.50000000000000E+0001", " 8.00000000000000E+0001", " 1.25000000000000E+0001"},
     {80, 12.5L}},
    {"screen",
     7,
     {"ELEMENT", "7", "Экран", "4", " 1.25000000000000E+0002", "-3.50000000000000E+0001",
      " 4.50000000000000E+0001", " 3.00000000000000E+0002"},
     {300}},
};

class SegmentRecord : public ::testing::TestWithParam<RecordCase> {};

TEST_P(SegmentRecord, ReadsAndIsWrittenBackByteForByte) {
    const RecordCase& c = GetParam();
    std::vector<std::string> lines{kSig};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    const QByteArray bytes = FileOf(lines);
    auto loaded = SceneFromBytes(bytes, nullptr);
    ASSERT_EQ(loaded->LoadReport.Outcome, Outcome::Clean);
    ASSERT_EQ(loaded->GetCount(), 1);
    TGroup& component = *loaded->Component(0);
    const ComponentKind* kind = KindOf(component);
    ASSERT_NE(kind, nullptr);
    EXPECT_STREQ(kind->name, c.name);
    EXPECT_EQ(component.Deter, c.code);
    EXPECT_EQ(component.Ind, 4);
    EXPECT_EQ(component.Coord.X, 125);
    EXPECT_EQ(component.Coord.Y, -35);
    EXPECT_EQ(component.Coord.A, 45);
    EXPECT_EQ(kind->values(component), c.values);
    EXPECT_EQ(SceneBytes(*loaded), bytes);
    // Copied through its entry it is the same record.
    TLumoApp other(nullptr);
    EXPECT_EQ(RecordImage(*kind->copy(component, &other)), RecordImage(component));
}

// Every line of the record missing from the end on: the load is reported as stopped early. As
// for every kind, a record cut in its last lines is built from what was there (the missing
// numbers read as 0) only when that still makes a whole component of its kind.
TEST_P(SegmentRecord, CutRecordIsReported) {
    const RecordCase& c = GetParam();
    for (std::size_t keep = 1; keep < c.lines.size(); ++keep) {
        std::vector<std::string> lines{kSig};
        lines.insert(lines.end(), c.lines.begin(), c.lines.begin() + static_cast<long>(keep));
        auto loaded = SceneFromBytes(FileOf(lines), nullptr);
        EXPECT_EQ(loaded->LoadReport.Outcome, Outcome::StoppedEarly) << keep;
        ASSERT_LE(loaded->GetCount(), 1) << keep;
        if (loaded->GetCount() == 0) continue;
        EXPECT_GE(keep, c.lines.size() - c.values.size()) << "its head was whole";
        const TGroup& component = *loaded->Component(0);
        for (const HReal v : KindOf(component)->values(component))
            EXPECT_TRUE(std::isfinite(v)) << keep;
        EXPECT_GT(KindOf(component)->values(component)[0], 0) << "a length that makes a segment";
    }
}

INSTANTIATE_TEST_SUITE_P(Segments, SegmentRecord, ::testing::ValuesIn(kRecords),
                         [](const auto& info) { return std::string(info.param.name); });

// A value of the record's own lines that makes no segment.
struct BadValue {
    const char* name;
    std::vector<std::string> lines;  // from "ELEMENT" on
};

void PrintTo(const BadValue& c, std::ostream* os) { *os << c.name; }

const BadValue kBadValues[] = {
    {"mirror_of_length_0", {"ELEMENT", "3", "m", "1", "0", "0", "0", "0", "1"}},
    {"mirror_of_negative_length", {"ELEMENT", "3", "m", "1", "0", "0", "0", "-5", "1"}},
    {"mirror_with_sides_2", {"ELEMENT", "3", "m", "1", "0", "0", "0", "50", "2"}},
    {"mirror_with_sides_-1", {"ELEMENT", "3", "m", "1", "0", "0", "0", "50", "-1"}},
    {"mirror_with_a_length_beyond_the_reals",
     {"ELEMENT", "3", "m", "1", "0", "0", "0", "1e5000", "1"}},
    {"mirror_with_a_word", {"ELEMENT", "3", "m", "1", "0", "0", "0", "long", "1"}},
    {"stop_of_length_0", {"ELEMENT", "5", "s", "1", "0", "0", "0", "0"}},
    {"stop_of_negative_length", {"ELEMENT", "5", "s", "1", "0", "0", "0", "-1e-30"}},
    {"aperture_without_blades", {"ELEMENT", "6", "a", "1", "0", "0", "0", "50", "50"}},
    {"aperture_wider_than_long", {"ELEMENT", "6", "a", "1", "0", "0", "0", "50", "70"}},
    {"aperture_closed", {"ELEMENT", "6", "a", "1", "0", "0", "0", "50", "0"}},
    {"aperture_negative_opening", {"ELEMENT", "6", "a", "1", "0", "0", "0", "50", "-10"}},
    {"aperture_of_length_0", {"ELEMENT", "6", "a", "1", "0", "0", "0", "0", "-1"}},
    {"screen_of_length_0", {"ELEMENT", "7", "e", "1", "0", "0", "0", "0"}},
    {"screen_of_negative_length", {"ELEMENT", "7", "e", "1", "0", "0", "0", "-300"}},
};

class SegmentBadValue : public ::testing::TestWithParam<BadValue> {};

// The reader stops before it, at the record's line, and keeps what came before.
TEST_P(SegmentBadValue, IsReadAsAnError) {
    const BadValue& c = GetParam();
    std::vector<std::string> lines{kSig, "ELEMENT", "3", "good", "1", "7", "0", "0", "50", "1"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    auto loaded = SceneFromBytes(FileOf(lines), nullptr);
    EXPECT_EQ(loaded->LoadReport.Outcome, Outcome::StoppedEarly);
    ASSERT_EQ(loaded->GetCount(), 1);
    EXPECT_EQ(loaded->Component(0)->Coord.X, 7);
}

INSTANTIATE_TEST_SUITE_P(Segments, SegmentBadValue, ::testing::ValuesIn(kBadValues),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == '-') ch = 'm';
                             return name;
                         });

}  // namespace
