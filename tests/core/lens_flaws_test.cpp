// SPDX-License-Identifier: GPL-3.0-or-later
// Lenses that can be drawn and traced but not made: surfaces that cross within the clear
// diameter, a diameter wider than a surface's sphere.

#include <gtest/gtest.h>

#include "scene/lens.h"

namespace {

struct FlawCase {
    const char* name;
    PLensBuf lens;  // Rad1, Rad2, Dist, Dsvet, Ind, Typ1, Typ2
    bool cross;
    bool wider;
};

class LensFlawsTest : public ::testing::TestWithParam<FlawCase> {};

TEST_P(LensFlawsTest, AreTold) {
    const FlawCase& c = GetParam();
    const LensFlaws flaws = FlawsOf(c.lens);
    EXPECT_EQ(flaws.surfacesCross, c.cross);
    EXPECT_EQ(flaws.widerThanSphere, c.wider);
}

// A biconvex lens of radii 100 and -100 and diameter 100 has a sag of 13.397... a side at its
// rim, so its rims meet at a thickness of 26.794919...
const FlawCase kCases[] = {
    {"default_lens", {200, -150, 70, 200, 2, 1, 1}, false, false},
    {"biconvex_rims_apart", {100, -100, 27, 100, 2, 1, 1}, false, false},
    {"biconvex_rims_cross", {100, -100, 26, 100, 2, 1, 1}, true, false},
    {"ball_rims_meet", {100, -100, 200, 200, 2, 1, 1}, false, false},
    {"hemisphere_is_as_wide_as_its_sphere", {100, -400, 120, 200, 2, 1, 1}, false, false},
    {"biconcave_thin_middle", {-100, 100, 1, 100, 2, 1, 1}, false, false},
    {"negative_thickness", {-100, 100, -1, 100, 2, 1, 1}, true, false},
    {"meniscus_sound", {100, 200, 10, 100, 2, 1, 1}, false, false},
    {"meniscus_first_overtakes_second", {100, 200, 5, 100, 2, 1, 1}, true, false},
    {"flat_faces_crossing_at_the_rim", {1e20L, -80, 5, 100, 2, 1, 1}, true, false},
    {"wider_than_first_sphere", {50, -200, 120, 150, 2, 1, 1}, false, true},
    {"wider_than_second_sphere", {300, -60, 120, 150, 2, 1, 1}, false, true},
    {"both_flaws", {50, -50, 10, 150, 2, 1, 1}, true, true},
    {"flat_faces_huge_radius", {1e20L, -1e20L, 10, 100, 2, 1, 1}, false, false},
};

INSTANTIATE_TEST_SUITE_P(Lenses, LensFlawsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
