// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/group.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "foundation/geometry.h"
#include "recording_surface.h"
#include "scene/arc_surface.h"
#include "scene/line_surface.h"
#include "scene/plate.h"
#include "scene/scene_root.h"
#include "scene_builders.h"

namespace {

class GroupTest : public ::testing::Test {
protected:
    void SetUp() override { KolvoProh = 0; }
    RecordingSurface surface;
    TLumoApp root{&surface};
};

TEST_F(GroupTest, EmptyGroupMeetsNothingAndHoldsEveryPoint) {
    TGroup g(&root);
    HReal x = 1, y = 2;
    int n = 3;
    EXPECT_FALSE(g.IntersectionSelf(Ray(0, 0, 1, 0), x, y, n));
    EXPECT_FALSE(g.Intersection(Ray(0, 0, 1, 0), x, y, n));
    PVec out;
    EXPECT_EQ(g.Result(Ray(0, 0, 1, 0), out, 1, 1), res_No);
    g.Draw();
    EXPECT_TRUE(surface.primitives.empty());
    int num = 9;
    EXPECT_TRUE(g.MouseInt(1e6L, -3, num));
    EXPECT_EQ(num, 9);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(n, 3);
}

TEST_F(GroupTest, TieGoesToTheNewerSlave) {
    TGroup g(&root);
    g.Insert(std::make_unique<TLine>(&g, 5, -10, 0, 20, type_End));  // older, index 1 at the end
    g.Insert(std::make_unique<TLine>(&g, 5, -10, 0, 20, type_Reflection));  // newer, index 0
    HReal x, y;
    int n = -1;
    ASSERT_TRUE(g.IntersectionSelf(Ray(0, 0, 1, 0), x, y, n));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(static_cast<TElement*>(g.GetEl(n))->TypeElement, type_Reflection);
}

TEST_F(GroupTest, HitsBeyond1e200AreNeverChosen) {
    TGroup g(&root);
    g.Insert(std::make_unique<TLine>(&g, 2e200L, -1e200L, 0, 2e200L, type_End));
    HReal x, y;
    int n;
    EXPECT_TRUE(g.GetEl(0)->Intersection(Ray(0, 0, 1, 0), x, y, n));
    EXPECT_FALSE(g.IntersectionSelf(Ray(0, 0, 1, 0), x, y, n));
}

TEST_F(GroupTest, OpenGroupLetsTheRefractedRayOut) {
    TGroup g(&root);
    g.Ind = 2;
    g.Insert(std::make_unique<TLine>(&g, 5, -10, 0, 20, type_Refraction));
    PVec out;
    ASSERT_EQ(g.Result(Ray(0, 0, 10, 0), out, 1, 1), res_Ok);
    EXPECT_EQ(out.X, 5);
    EXPECT_EQ(out.V, 1.5L);
    EXPECT_EQ(KolvoProh, 0);
}

TEST_F(GroupTest, RayTrappedBetweenMirrorsEndsAtThePassLimit) {
    TGroup g(&root);
    g.Insert(std::make_unique<TLine>(&g, 0, -10, 0, 20, type_Reflection));
    g.Insert(std::make_unique<TLine>(&g, 10, -10, 0, 20, type_Reflection));
    PVec out;
    EXPECT_EQ(g.Result(Ray(5, 0, 1, 0), out, 1, 1), res_No);
    EXPECT_EQ(KolvoProh, MaxKolvo);
    // One segment to the first hit, then one per later hit before the limit.
    EXPECT_EQ(surface.primitives.size(), static_cast<std::size_t>(MaxKolvo));
}

TEST_F(GroupTest, FramesConvertBothWaysAndKeepDirections) {
    TGroup g(&root);
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> d(-500, 500);
    for (HReal angle : {0.0L, 15.0L, -130.0L, 375.0L}) {
        g.Coord = PCoord{d(gen), d(gen), angle};
        for (int k = 0; k < 20; ++k) {
            const PVec in = Ray(d(gen), d(gen), d(gen), d(gen), 4);
            PVec local, back;
            g.GetVirtualVec(in, local);
            g.GetRealVec(local, back);
            EXPECT_NEAR(static_cast<double>(back.X), static_cast<double>(in.X), 1e-12);
            EXPECT_NEAR(static_cast<double>(back.Y), static_cast<double>(in.Y), 1e-12);
            EXPECT_NEAR(static_cast<double>(back.V), static_cast<double>(in.V), 1e-12);
            EXPECT_NEAR(static_cast<double>(back.U), static_cast<double>(in.U), 1e-12);
            EXPECT_EQ(back.Color, 4);
            EXPECT_NEAR(static_cast<double>(Lumo::Leng(local)), static_cast<double>(Lumo::Leng(in)),
                        1e-12);
            if (angle == 0) {
                EXPECT_EQ(local.V, in.V);
                EXPECT_EQ(local.X, in.X - g.Coord.X);
                EXPECT_EQ(back.X, in.X);
            }
        }
    }
}

struct Path {
    ResultType result;
    PVec out;
    std::vector<RecordedPrimitive> segments;
};

Path TraceThrough(TLumoApp& root, RecordingSurface& surface, const PVec& ray) {
    surface.primitives.clear();
    KolvoProh = 0;
    Path p;
    p.out = ray;
    p.result = root.Result(ray, p.out, 1, 1);
    p.segments = surface.primitives;
    return p;
}

TEST_F(GroupTest, MovedSceneWithMovedRayGivesTheMovedPath) {
    root.Insert(std::make_unique<TPlate>(&root, StartPlate(), PCoord{100, 100, 0}));
    const PVec ray = Ray(150, 50, 1, 2, 3);
    const Path before = TraceThrough(root, surface, ray);
    root.GetEl(0)->MoveElem(0, 37, -12);
    const Path after = TraceThrough(root, surface, Ray(187, 38, 1, 2, 3));
    ASSERT_EQ(before.result, res_Ok);
    ASSERT_EQ(after.result, res_Ok);
    EXPECT_NEAR(static_cast<double>(after.out.X - before.out.X), 37, 1e-12);
    EXPECT_NEAR(static_cast<double>(after.out.Y - before.out.Y), -12, 1e-12);
    EXPECT_NEAR(static_cast<double>(after.out.V), static_cast<double>(before.out.V), 1e-15);
    ASSERT_EQ(after.segments.size(), before.segments.size());
}

TEST_F(GroupTest, TurnedPlateIsTracedAsTheTurnedBody) {
    // The block turned by 30° about its origin, against the same block built from turned corners.
    const HReal A = 30;
    const P4Angle b = StartPlate();
    P4Angle turned = b;
    const auto turn = [&](HReal& x, HReal& y) {
        const HReal nx = x * H_Cos(A) - y * H_Sin(A), ny = x * H_Sin(A) + y * H_Cos(A);
        x = nx, y = ny;
    };
    turn(turned.X1, turned.Y1), turn(turned.X2, turned.Y2);
    turn(turned.X3, turned.Y3), turn(turned.X4, turned.Y4);

    RecordingSurface s2;
    TLumoApp reference(&s2);
    root.Insert(std::make_unique<TPlate>(&root, b, PCoord{300, 200, A}));
    reference.Insert(std::make_unique<TPlate>(&reference, turned, PCoord{300, 200, 0}));
    for (int k = 0; k < 12; ++k) {
        const PVec ray = Ray(200 + 15 * k, 0, 0.3L, 1, 1 + k % 7);
        const Path a = TraceThrough(root, surface, ray);
        const Path r = TraceThrough(reference, s2, ray);
        ASSERT_EQ(a.result, r.result) << k;
        if (a.result == res_No) continue;
        EXPECT_NEAR(static_cast<double>(a.out.X), static_cast<double>(r.out.X), 1e-9) << k;
        EXPECT_NEAR(static_cast<double>(a.out.Y), static_cast<double>(r.out.Y), 1e-9) << k;
        EXPECT_NEAR(static_cast<double>(a.out.V), static_cast<double>(r.out.V), 1e-12) << k;
        EXPECT_NEAR(static_cast<double>(a.out.U), static_cast<double>(r.out.U), 1e-12) << k;
        ASSERT_EQ(a.segments.size(), r.segments.size());
        for (std::size_t i = 0; i < a.segments.size(); ++i)
            for (int c = 0; c < 4; ++c) EXPECT_EQ(a.segments[i].c[c], r.segments[i].c[c]);
    }
    // Drawn, picked and turned about the same origin.
    surface.primitives.clear();
    s2.primitives.clear();
    root.Draw();
    reference.Draw();
    ASSERT_EQ(surface.primitives.size(), s2.primitives.size());
    for (std::size_t i = 0; i < surface.primitives.size(); ++i)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(surface.primitives[i].c[c], s2.primitives[i].c[c]) << i;
    int num = -1;
    HReal cx = 100 * H_Cos(A) - 25 * H_Sin(A) + 300, cy = 100 * H_Sin(A) + 25 * H_Cos(A) + 200;
    EXPECT_TRUE(root.MouseInt(cx, cy, num));
    EXPECT_FALSE(root.MouseInt(300 + 150, 200 + 40, num));  // inside the unturned block only
}

TEST_F(GroupTest, TurnedArcIsDrawnWithTurnedCentreAndAngles) {
    TGroup g(&root);
    g.Coord = PCoord{100, 100, 90};
    g.Insert(std::make_unique<TCircle>(&g, type_Refraction, 10, -30, 30, 20, 0));
    g.Draw();
    ASSERT_EQ(surface.primitives.size(), 1u);
    const auto& arc = surface.primitives[0];
    // The centre (20, 0) turns to (0, 20): box (90, 110)-(110, 130); angles 60..120.
    EXPECT_EQ(arc.c[0], 90);
    EXPECT_EQ(arc.c[1], 110);
    EXPECT_EQ(arc.c[2], 110);
    EXPECT_EQ(arc.c[3], 130);
    EXPECT_EQ(arc.c[4], std::nearbyint(100 + 10 * H_Cos(120)));
    EXPECT_EQ(arc.c[5], std::nearbyint(120 + 10 * H_Sin(120)));
}

TEST_F(GroupTest, RotateElemReducesOnlyAboveOneTurn) {
    root.Insert(std::make_unique<TPlate>(&root, StartPlate(), PCoord{0, 0, 360}));
    root.RotateElem(0, 15);
    EXPECT_EQ(root.GetEl(0)->Coord.A, 375);
    root.RotateElem(0, 15);
    EXPECT_EQ(root.GetEl(0)->Coord.A, 30);
    // Erased white, then drawn dashed, at every step.
    ASSERT_FALSE(surface.primitives.empty());
    EXPECT_EQ(surface.primitives.front().pen.Color, col_Bk);
    EXPECT_EQ(surface.primitives.back().pen.Style, 1);
}

TEST_F(GroupTest, NestedGroupsCompose) {
    auto outer = std::make_unique<TGroup>(&root);
    outer->Coord = PCoord{100, 0, 0};
    auto inner = std::make_unique<TGroup>(outer.get());
    inner->Coord = PCoord{50, 0, 0};
    inner->Insert(std::make_unique<TLine>(inner.get(), 0, -10, 0, 20, type_End));
    outer->Insert(std::move(inner));
    root.Insert(std::move(outer));
    HReal x, y;
    int n = -1;
    ASSERT_TRUE(root.Intersection(Ray(0, 0, 1, 0), x, y, n));
    EXPECT_EQ(x, 150);
    EXPECT_EQ(n, 0);
    PVec out = Ray(0, 0, 1, 0);
    EXPECT_EQ(root.Result(Ray(0, 0, 1, 0), out, 1, 1), res_End);
    EXPECT_EQ(out.X, 150);
    // The segment to the first hit is drawn at each level, always in world pixels.
    ASSERT_EQ(surface.primitives.size(), 3u);
    for (const auto& p : surface.primitives) EXPECT_EQ(p.c[2], 150);
}

TEST_F(GroupTest, InsideTestOfTheBlock) {
    root.Insert(std::make_unique<TPlate>(&root, StartPlate(), PCoord{100, 100, 0}));
    struct {
        HReal x, y;
        bool inside;
    } const cases[] = {
        {200, 125, true},    {101, 101, true},  {299, 149, true},
        {99, 125, false},    {200, 151, false}, {500, 500, false},
        {-1e9L, 125, false}, {200, 100, false} /* the midpoint of a side: zero probe */};
    for (const auto& c : cases) {
        int num = -1;
        EXPECT_EQ(root.MouseInt(c.x, c.y, num), c.inside) << c.x << "," << c.y;
        if (c.inside) {
            EXPECT_EQ(num, 0);
        }
    }
}

}  // namespace
