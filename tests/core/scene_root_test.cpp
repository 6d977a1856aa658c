// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/scene_root.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "foundation/geometry.h"
#include "foundation/glass_table.h"
#include "recording_surface.h"
#include "scene/lens.h"
#include "scene/plate.h"
#include "scene_builders.h"

namespace {

class SceneRootTest : public ::testing::Test {
protected:
    RecordingSurface surface;
    TLumoApp root{&surface};
};

TEST_F(SceneRootTest, NewRoot) {
    EXPECT_EQ(root.GetCount(), 0);
    EXPECT_EQ(root.Master, &root);
    EXPECT_EQ(root.Coord.X, 0);
    EXPECT_EQ(root.Coord.Y, 0);
    EXPECT_EQ(root.Coord.A, 0);
    EXPECT_EQ(root.Ind, 1);
    EXPECT_EQ(root.MashtabX, 1);
    EXPECT_EQ(root.MashtabY, 1);
    int num = 7;
    EXPECT_FALSE(root.MouseInt(10, 10, num));
    EXPECT_EQ(num, 7);
}

TEST_F(SceneRootTest, LinesAreRoundedHalvesToEven) {
    root.H_Line(10.4L, 20.6L, 30.5L, 41.5L, 3, 0, 1);
    ASSERT_EQ(surface.primitives.size(), 1u);
    const auto& p = surface.primitives[0];
    EXPECT_EQ(p.kind, RecordedPrimitive::Line);
    EXPECT_EQ(p.c[0], 10);
    EXPECT_EQ(p.c[1], 21);
    EXPECT_EQ(p.c[2], 30);
    EXPECT_EQ(p.c[3], 42);
    EXPECT_EQ(p.pen.Color, 3);
    EXPECT_EQ(p.pen.Rgb, GetHColor(3));
    EXPECT_EQ(p.heldContexts, 1);
    EXPECT_EQ(surface.BufForDC, 0);
}

// The view scales lines and arcs alike: the arc's box is its centre and radius under the
// same zoom and pan as the line's end points, so a radius drawn as a line meets the arc.
TEST_F(SceneRootTest, ViewScalesLinesAndArcsAlike) {
    ASSERT_TRUE(surface.view.ZoomAbout(0, 0, ViewTransform::kStepsPerOctave));  // zoom 2
    ASSERT_TRUE(surface.view.PanBy(10, 20));
    root.H_Line(100, 100, 150, 100, 3, 0, 1);  // centre to the arc's point at angle 0
    root.H_Circle(50, 100, 100, -30, 30, col_Elem, 0, 2);
    ASSERT_EQ(surface.primitives.size(), 2u);
    const HReal line[4] = {210, 220, 310, 220};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(surface.primitives[0].c[i], line[i]) << i;
    const HReal arc[8] = {110, 120, 310, 320, 297, 270, 297, 170};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(surface.primitives[1].c[i], arc[i]) << i;
    EXPECT_EQ(root.MashtabX, 1);
    EXPECT_EQ(root.MashtabY, 1);
}

TEST_F(SceneRootTest, ArcBoxAndEndPoints) {
    root.H_Circle(50, 100, 100, -30, 30, col_Elem, 0, 2);
    ASSERT_EQ(surface.primitives.size(), 1u);
    const HReal expected[8] = {50, 50, 150, 150, 143, 125, 143, 75};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(surface.primitives[0].c[i], expected[i]) << i;
    surface.primitives.clear();
    root.H_Circle(50, 100, 100, 20, 20, col_Elem, 0, 2);
    EXPECT_EQ(surface.primitives[0].c[4], surface.primitives[0].c[6]);
    EXPECT_EQ(surface.primitives[0].c[5], surface.primitives[0].c[7]);
}

TEST_F(SceneRootTest, FarAndNonFinitePoints) {
    root.H_Line(-1e30L, 5, 1e30L, 5, 1, 0, 1);
    ASSERT_EQ(surface.primitives.size(), 1u);
    EXPECT_EQ(surface.primitives[0].c[0], -1e30L);
    root.H_Line(0, 0, INFINITY, 5, 1, 0, 1);
    root.H_Line(0, 0, NAN, 5, 1, 0, 1);
    root.H_Circle(INFINITY, 0, 0, 0, 10, 9, 0, 2);
    EXPECT_EQ(surface.primitives.size(), 1u);
}

TEST_F(SceneRootTest, PickingPrefersTheNewestComponent) {
    root.Insert(std::make_unique<TPlate>(&root, Rectangle(100, 100), PCoord{0, 0, 0}));    // first
    root.Insert(std::make_unique<TPlate>(&root, Rectangle(100, 100), PCoord{50, 50, 0}));  // second
    int num = -1;
    ASSERT_TRUE(root.MouseInt(75, 75, num));
    EXPECT_EQ(num, 0);
    ASSERT_TRUE(root.MouseInt(25, 25, num));
    EXPECT_EQ(num, 1);
    EXPECT_FALSE(root.MouseInt(175, 25, num));
}

TEST_F(SceneRootTest, MoveElemErasesMovesAndDrawsDashed) {
    root.Insert(std::make_unique<TPlate>(&root, Rectangle(100, 100), PCoord{10, 20, 0}));
    root.MoveElem(0, 0, 0);
    ASSERT_EQ(surface.primitives.size(), 8u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(surface.primitives[i].pen.Color, col_Bk);
    for (int i = 4; i < 8; ++i) {
        EXPECT_EQ(surface.primitives[i].pen.Style, 1);
        EXPECT_EQ(surface.primitives[i].pen.Width, 1);
    }
    root.MoveElem(0, 5, -5);
    EXPECT_EQ(root.GetEl(0)->Coord.X, 15);
    EXPECT_EQ(root.GetEl(0)->Coord.Y, 15);
}

// Drawing through another surface at its own view leaves the root's own surface alone, also
// when the drawing ends by an exception, and the root draws on its own again afterwards.
TEST_F(SceneRootTest, DrawingThroughAnotherSurfaceLeavesItsOwn) {
    root.Insert(std::make_unique<TPlate>(&root, Rectangle(100, 100), PCoord{10, 20, 0}));
    RecordingSurface other;
    ViewTransform zoomed;
    ASSERT_TRUE(zoomed.ZoomAbout(0, 0, ViewTransform::kStepsPerOctave));  // zoom 2
    root.DrawThrough(other, zoomed, [&] { root.Draw(); });
    EXPECT_TRUE(surface.primitives.empty());
    ASSERT_EQ(other.primitives.size(), 4u);
    EXPECT_THROW(root.DrawThrough(other, zoomed,
                                  [&] {
                                      root.Draw();
                                      throw std::runtime_error("stopped");
                                  }),
                 std::runtime_error);
    root.Draw();
    ASSERT_EQ(surface.primitives.size(), 4u);
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(other.primitives[i].c[k], 2 * surface.primitives[i].c[k]) << i << k;
}

TEST_F(SceneRootTest, DelElementShiftsTheRest) {
    for (int k = 0; k < 3; ++k)
        root.Insert(
            std::make_unique<TPlate>(&root, Rectangle(10, 10), PCoord{HReal(100 * k), 0, 0}));
    root.DelElement(1);
    ASSERT_EQ(root.GetCount(), 2);
    EXPECT_EQ(root.GetEl(0)->Coord.X, 200);
    EXPECT_EQ(root.GetEl(1)->Coord.X, 0);
    int num = -1;
    EXPECT_FALSE(root.MouseInt(105, 5, num));  // the deleted one is gone for rays and mouse
    HReal x, y;
    PVec ray;
    ray.X = 105, ray.Y = -50, ray.V = 0, ray.U = 1, ray.Color = 1;
    EXPECT_FALSE(root.Intersection(ray, x, y, num));
}

TEST_F(SceneRootTest, DrawingContextIsCounted) {
    surface.H_GetDC();
    surface.H_GetDC();
    root.H_Line(0, 0, 1, 1, 9, 0, 2);
    EXPECT_EQ(surface.primitives.back().heldContexts, 3);
    surface.H_ReleaseDC();
    surface.H_ReleaseDC();
    EXPECT_EQ(surface.BufForDC, 0);
    EXPECT_EQ(surface.acquired, 1);
    EXPECT_EQ(surface.released, 1);
    root.H_Line(0, 0, 1, 1, 9, 0, 2);
    EXPECT_EQ(surface.acquired, 2);
    EXPECT_EQ(surface.BufForDC, 0);
}

using SceneRootDeathTest = SceneRootTest;

TEST_F(SceneRootDeathTest, UnbalancedReleaseAndBadColoursAreFatal) {
    EXPECT_EXIT(surface.H_ReleaseDC(), ::testing::ExitedWithCode(0), "release DC");
    EXPECT_EXIT(root.H_Line(0, 0, 1, 1, 0, 0, 1), ::testing::ExitedWithCode(0), "Номер цвета");
    EXPECT_EXIT(root.H_Line(0, 0, 1, 1, 21, 0, 1), ::testing::ExitedWithCode(0), "Номер цвета");
}

TEST_F(SceneRootTest, ErrorMessageGoesToTheWindow) {
    root.ErrorMessage("Ошибка при открытии файла");
    ASSERT_EQ(surface.errorMessages.size(), 1u);
    EXPECT_EQ(surface.errorMessages[0], "Ошибка при открытии файла");
    TLumoApp headless(nullptr);
    headless.ErrorMessage("nobody sees this");  // no window: nothing to show, no crash
    headless.H_Line(0, 0, 1, 1, 9, 0, 2);
}

}  // namespace
