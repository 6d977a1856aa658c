// SPDX-License-Identifier: GPL-3.0-or-later
// Outlines of straight sides through any number of corners: their shape, and the sides a body
// gets from them.

#include "scene/outline.h"

#include <gtest/gtest.h>

#include <string>

#include "scene/group.h"
#include "scene/line_surface.h"
#include "scene/plate.h"
#include "scene/scene_root.h"

namespace {

POutline Corners(std::initializer_list<std::pair<HReal, HReal>> points) {
    POutline outline;
    for (const auto& [x, y] : points) outline.push_back({x, y, type_Refraction});
    return outline;
}

struct ShapeCase {
    const char* name;
    POutline outline;
    PlateShape shape;
};
std::ostream& operator<<(std::ostream& os, const ShapeCase& c) { return os << c.name; }

class OutlineShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(OutlineShape, IsTold) { EXPECT_EQ(ShapeOf(GetParam().outline), GetParam().shape); }

INSTANTIATE_TEST_SUITE_P(
    Outline, OutlineShape,
    ::testing::Values(
        ShapeCase{"triangle", Corners({{0, 0}, {100, 0}, {50, 80}}), PlateShape::Convex},
        ShapeCase{"pentagon", Corners({{0, 0}, {100, 0}, {130, 60}, {50, 110}, {-30, 60}}),
                  PlateShape::Convex},
        ShapeCase{"house_notched_at_its_first_corner",
                  Corners({{50, 30}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}), PlateShape::Concave},
        ShapeCase{"pentagram", Corners({{0, 0}, {130, 60}, {-30, 60}, {100, 0}, {50, 110}}),
                  PlateShape::SelfCrossing},
        // Its first side is crossed by its third, which is not the opposite one.
        ShapeCase{"hexagon_folded_across",
                  Corners({{0, 0}, {100, 0}, {100, 50}, {60, -20}, {40, 80}, {0, 50}}),
                  PlateShape::SelfCrossing},
        ShapeCase{"hexagon", Corners({{0, 0}, {60, -20}, {120, 0}, {120, 60}, {60, 80}, {0, 60}}),
                  PlateShape::Convex}),
    [](const auto& info) { return std::string(info.param.name); });

// The plate's four corners are an outline like any other.
TEST(Outline, PlateCornersInOrderWithTheirSideTypes) {
    P4Angle d;
    d.X1 = 1, d.Y1 = 2, d.T1 = 1, d.X2 = 3, d.Y2 = 4, d.T2 = 2;
    d.X3 = 5, d.Y3 = 6, d.T3 = 3, d.X4 = 7, d.Y4 = 8, d.T4 = 2;
    const POutline o = OutlineOf(d);
    ASSERT_EQ(o.size(), 4u);
    const HReal want[4][3] = {{1, 2, 1}, {3, 4, 2}, {5, 6, 3}, {7, 8, 2}};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(o[k].X, want[k][0]);
        EXPECT_EQ(o[k].Y, want[k][1]);
        EXPECT_EQ(o[k].T, want[k][2]);
    }
}

// One side per corner, from it to the next and back to the first, typed by its first corner;
// a side between two equal corners is left out.
TEST(Outline, SidesRunFromCornerToCorner) {
    TLumoApp root(nullptr);
    TGroup body(&root);
    POutline o = {{0, 0, 1}, {100, 0, 2}, {100, 0, 3}, {130, 60, 1}, {50, 110, 3}};
    InsertSides(body, o);
    ASSERT_EQ(body.GetCount(), 4);
    // New slaves go to the front: the last side made is slave 0.
    const HReal want[4][5] = {
        {50, 110, -50, -110, 3}, {130, 60, -80, 50, 1}, {100, 0, 30, 60, 3}, {0, 0, 100, 0, 1}};
    for (int k = 0; k < 4; ++k) {
        const auto* side = dynamic_cast<const TLine*>(body.GetEl(k));
        ASSERT_NE(side, nullptr);
        EXPECT_EQ(side->Posi.X, want[k][0]) << k;
        EXPECT_EQ(side->Posi.Y, want[k][1]) << k;
        EXPECT_EQ(side->Posi.V, want[k][2]) << k;
        EXPECT_EQ(side->Posi.U, want[k][3]) << k;
        EXPECT_EQ(side->TypeElement, want[k][4]) << k;
    }
}

}  // namespace
