// SPDX-License-Identifier: GPL-3.0-or-later
// The records of the ideal elements: written and read back byte for byte, and refused where
// they cannot make an element.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>

#include "recording_surface.h"
#include "scene/ideal_elements.h"
#include "scene/scene_load.h"
#include "scene/scene_root.h"

namespace {

QByteArray Lines(std::initializer_list<std::string> lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return QByteArray::fromStdString(s);
}

const std::string kSig = "VIRO CORP. 1996 TELPRAX ";
// "Тонкая линза" and "Идеальное зеркало" in Windows-1251.
const std::string kThinLensName = "\xD2\xEE\xED\xEA\xE0\xFF\x20\xEB\xE8\xED\xE7\xE0";
const std::string kIdealMirrorName =
    "\xC8\xE4\xE5\xE0\xEB\xFC\xED\xEE\xE5\x20\xE7\xE5\xF0\xEA\xE0\xEB\xEE";

// A distinct value in every field of both records.
const QByteArray kBoth = Lines(
    {kSig, "ELEMENT", "8", kThinLensName, "3", " 1.25000000000000E+0002", "-4.75000000000000E+0001",
     " 1.50000000000000E+0001", "-2.12500000000000E+0002", " 8.80000000000000E+0001", "ELEMENT",
     "4", kIdealMirrorName, "5", " 9.00500000000000E+0002", " 3.33000000000000E+0002",
     "-1.35000000000000E+0002", " 6.40000000000000E+0001", " 2.22000000000000E+0002"});

TEST(IdealRecords, ReadAndWrittenBackByteForByte) {
    RecordingSurface surface;
    auto root = SceneFromBytes(kBoth, &surface);
    ASSERT_FALSE(root->LoadStoppedEarly);
    ASSERT_EQ(root->GetCount(), 2);
    const auto* mirror = dynamic_cast<const TIdealMirror*>(root->Component(0));
    const auto* lens = dynamic_cast<const TThinLens*>(root->Component(1));
    ASSERT_NE(lens, nullptr);
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(lens->Ind, 3);
    EXPECT_EQ(lens->Coord.X, 125);
    EXPECT_EQ(lens->Coord.Y, -47.5L);
    EXPECT_EQ(lens->Coord.A, 15);
    EXPECT_EQ(lens->FocalLength(), -212.5L);
    EXPECT_EQ(lens->Diameter(), 88);
    EXPECT_EQ(mirror->Ind, 5);
    EXPECT_EQ(mirror->Coord.X, 900.5L);
    EXPECT_EQ(mirror->Coord.A, -135);
    EXPECT_EQ(mirror->FocalLength(), 64);
    EXPECT_EQ(mirror->Diameter(), 222);
    // A load puts the last record first and a save writes the first first: read again, the
    // saved scene is the file as it was.
    auto again = SceneFromBytes(SceneBytes(*root), &surface);
    ASSERT_EQ(again->GetCount(), 2);
    EXPECT_EQ(SceneBytes(*again), kBoth);
}

struct BadCase {
    const char* name;
    const char* f;
    const char* d;  // null: the file ends before it
};

class IdealRecordRefused : public ::testing::TestWithParam<BadCase> {};

// The element of a bad record never enters the scene, whichever of the two kinds it is; the
// record before it stays.
TEST_P(IdealRecordRefused, StopsTheReading) {
    const BadCase& c = GetParam();
    for (const char* code : {"8", "4"}) {
        SCOPED_TRACE(code);
        QByteArray bytes = Lines({kSig, "ELEMENT", "8", "t", "1", "0", "0", "0", "100", "50",
                                  "ELEMENT", code, "x", "1", "10", "20", "0", c.f});
        if (c.d) bytes += Lines({c.d});
        RecordingSurface surface;
        auto root = SceneFromBytes(bytes, &surface);
        EXPECT_TRUE(root->LoadStoppedEarly);
        ASSERT_EQ(root->GetCount(), 1);
        EXPECT_EQ(root->Component(0)->Coord.X, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(IdealRecords, IdealRecordRefused,
                         ::testing::Values(BadCase{"focal_length_0", "0", "50"},
                                           BadCase{"focal_length_minus_0", "-0.0", "50"},
                                           BadCase{"diameter_0", "100", "0"},
                                           BadCase{"diameter_negative", "100", "-5"},
                                           BadCase{"focal_length_no_number", "abc", "50"},
                                           BadCase{"diameter_beyond_the_reals", "100", "1e99999"},
                                           BadCase{"cut_before_the_diameter", "100", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
