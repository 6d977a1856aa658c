// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "foundation/geometry.h"
#include "recording_surface.h"
#include "scene/arc_surface.h"
#include "scene/lens.h"
#include "scene/line_surface.h"
#include "scene/plate.h"
#include "scene/scene_root.h"
#include "scene_builders.h"

namespace {

double D(HReal v) { return static_cast<double>(v); }

const TCircle& Arc(const TGroup& g, int i) {
    EXPECT_EQ(g.GetEl(i)->Deter, det_Circle);
    return static_cast<const TCircle&>(*g.GetEl(i));
}

const TLine& Side(const TGroup& g, int i) {
    EXPECT_EQ(g.GetEl(i)->Deter, det_Line);
    return static_cast<const TLine&>(*g.GetEl(i));
}

class ComponentTest : public ::testing::Test {
protected:
    void SetUp() override { KolvoProh = 0; }
    RecordingSurface surface;
    TLumoApp root{&surface};
};

TEST_F(ComponentTest, StartValueLens) {
    TLens lens(&root, StartLens(), PCoord{300, 150, 0});
    EXPECT_EQ(lens.Name, "Линза");
    EXPECT_EQ(lens.Deter, det_Lens);
    EXPECT_EQ(lens.Ind, 2);
    ASSERT_EQ(lens.GetCount(), 4);
    const TCircle& s2 = Arc(lens, 0);
    const TCircle& s1 = Arc(lens, 1);
    EXPECT_NEAR(D(s1.AlBeg), 150, 1e-12);
    EXPECT_NEAR(D(s1.AlEnd), 210, 1e-12);
    EXPECT_EQ(s1.Xc, 200);
    EXPECT_EQ(s1.Radius, 200);
    EXPECT_NEAR(D(s2.AlBeg), -41.8103149, 1e-7);
    EXPECT_NEAR(D(s2.AlEnd), 41.8103149, 1e-7);
    EXPECT_EQ(s2.Xc, -80);
    EXPECT_EQ(s2.Radius, 150);
    const TLine& lower = Side(lens, 2);  // the edge at -y
    const TLine& upper = Side(lens, 3);
    EXPECT_EQ(lower.TypeElement, type_End);
    EXPECT_NEAR(D(upper.Posi.X), 26.7949192, 1e-7);
    EXPECT_EQ(upper.Posi.Y, 100);
    EXPECT_NEAR(D(upper.Posi.X + upper.Posi.V), 31.8033989, 1e-7);
    EXPECT_NEAR(D(upper.Posi.Y + upper.Posi.U), 100, 1e-15);
    EXPECT_EQ(lower.Posi.Y, -100);
}

TEST_F(ComponentTest, BallLensHasNoEdges) {
    PLensBuf b = StartLens();
    b.Rad1 = 50, b.Rad2 = -50, b.Dsvet = 100, b.Dist = 100;
    TLens ball(&root, b, PCoord{});
    ASSERT_EQ(ball.GetCount(), 2);
    EXPECT_NEAR(D(Arc(ball, 0).AlBeg), -90, 1e-15);
    EXPECT_NEAR(D(Arc(ball, 1).AlEnd), 270, 1e-15);
    EXPECT_EQ(Arc(ball, 0).Xc, 50);
    EXPECT_EQ(Arc(ball, 1).Xc, 50);
}

TEST_F(ComponentTest, ClearDiameterWiderThanTheSphere) {
    PLensBuf b = StartLens();
    b.Rad1 = 60;
    TLens lens(&root, b, PCoord{});
    EXPECT_NEAR(D(Arc(lens, 1).AlBeg), 90, 1e-15);
    EXPECT_NEAR(D(Side(lens, 3).Posi.Y), 60, 1e-15);
}

TEST_F(ComponentTest, StartValueMirror) {
    TSferMirror m(&root, 100, 90, PCoord{300, 150, 0});
    EXPECT_EQ(m.Name, "Сферическое Зеркало");
    EXPECT_EQ(m.Deter, det_SferMir);
    EXPECT_EQ(m.Ind, 1);
    EXPECT_NEAR(D(m.Data.Rad1), 110, 1e-15);
    EXPECT_EQ(m.Data.Rad2, 100);
    EXPECT_NEAR(D(m.Data.Dist), 10, 1e-15);
    EXPECT_NEAR(D(m.Data.Dsvet), 155.563491, 1e-6);
    EXPECT_EQ(m.Data.Typ1, type_Reflection);
    EXPECT_EQ(m.Data.Typ2, type_Reflection);
    EXPECT_EQ(m.Data.Ind, 1);
    EXPECT_EQ(m.Rad, 100);
    EXPECT_EQ(m.Al, 90);
    const TCircle& outer = Arc(m, 1);
    const TCircle& inner = Arc(m, 0);
    EXPECT_NEAR(D(outer.AlBeg), 135, 1e-12);
    EXPECT_NEAR(D(outer.AlEnd), 225, 1e-12);
    EXPECT_NEAR(D(inner.AlBeg), 128.94, 0.01);
    EXPECT_NEAR(D(inner.AlEnd), 231.06, 0.01);
    EXPECT_NEAR(D(outer.Xc), 110, 1e-15);
    EXPECT_NEAR(D(inner.Xc), 110, 1e-15);
    const TLine& upper = Side(m, 3);
    EXPECT_NEAR(D(upper.Posi.X), 32.22, 0.01);
    EXPECT_NEAR(D(upper.Posi.Y), 77.78, 0.01);
    EXPECT_NEAR(D(upper.Posi.X + upper.Posi.V), 47.15, 0.01);
}

TEST_F(ComponentTest, MirrorWithNegativeRadius) {
    TSferMirror m(&root, -100, 90, PCoord{});
    EXPECT_EQ(m.Data.Rad1, -100);
    EXPECT_NEAR(D(m.Data.Rad2), -110, 1e-15);
    // Surface 1 is now the inner face: cut at the same diameter it spans the wider angle.
    EXPECT_NEAR(D(Arc(m, 1).AlBeg), -51.06, 0.01);
    EXPECT_NEAR(D(Arc(m, 1).AlEnd), 51.06, 0.01);
    EXPECT_NEAR(D(Arc(m, 0).AlBeg), -45, 1e-12);
    EXPECT_NEAR(D(Arc(m, 0).AlEnd), 45, 1e-12);
    EXPECT_EQ(Arc(m, 1).Xc, -100);
    EXPECT_NEAR(D(Arc(m, 0).Xc), -100, 1e-15);
}

TEST_F(ComponentTest, ConcaveMirrorFocusesNearHalfItsRadius) {
    // With Rad < 0 the concave face has its vertex at the origin and looks towards -x.
    root.Insert(std::make_unique<TSferMirror>(&root, -200, 40, PCoord{600, 300, 0}));
    for (HReal h : {-10.0L, 5.0L, 12.0L}) {
        PVec ray = Ray(100, 300 + h, 1, 0);
        KolvoProh = 0;
        ASSERT_EQ(root.Result(ray, ray, 1, 1), res_Ok) << h;
        EXPECT_LT(ray.V, 0);
        const HReal t = (ray.Y - 300) / -ray.U;  // where it crosses the axis
        EXPECT_NEAR(D(ray.X + t * ray.V), 500, 0.5) << h;
    }
}

TEST_F(ComponentTest, StartValuePlateSidesAndOrder) {
    TPlate plate(&root, StartPlate(), PCoord{100, 100, 0});
    EXPECT_EQ(plate.Name, "Четырёхугольник ");
    EXPECT_EQ(plate.Deter, det_Plate);
    ASSERT_EQ(plate.GetCount(), 4);
    // Side 4 (along x = 0) comes first, side 1 (along y = 0) last.
    EXPECT_EQ(Side(plate, 0).Posi.X, 0);
    EXPECT_EQ(Side(plate, 0).Posi.Y, 50);
    EXPECT_EQ(Side(plate, 0).Posi.U, -50);
    EXPECT_EQ(Side(plate, 1).Posi.Y, 50);
    EXPECT_EQ(Side(plate, 2).Posi.X, 200);
    EXPECT_EQ(Side(plate, 3).Posi.Y, 0);
    EXPECT_EQ(Side(plate, 3).Posi.V, 200);
}

TEST_F(ComponentTest, PlateLeavesRaysParallelAndShifted) {
    root.Insert(std::make_unique<TPlate>(&root, StartPlate(), PCoord{100, 100, 0}));
    for (std::int16_t colour = 1; colour <= 7; ++colour)
        for (HReal slope : {0.3L, 1.0L, 2.5L}) {
            PVec in = Ray(180 - 50 / slope, 50, 1, slope, colour);  // enters at (180, 100)
            PVec out = in;
            KolvoProh = 0;
            ASSERT_EQ(root.Result(in, out, 1, 1), res_Ok);
            EXPECT_NEAR(D(out.Y), 150, 1e-12) << "leaves through side 3";
            EXPECT_NEAR(D(out.U / out.V), D(slope), 1e-15) << "parallel";
            const HReal straightX = 180 + 50 / slope;
            EXPECT_GT(std::fabs(out.X - straightX), 1) << "shifted";
            EXPECT_LT(out.X, straightX) << "bent towards the normal inside";
        }
}

TEST_F(ComponentTest, AbsorbingAndReflectingSides) {
    P4Angle b = StartPlate();
    b.T3 = type_End;
    b.T2 = type_Reflection;
    root.Insert(std::make_unique<TPlate>(&root, b, PCoord{0, 0, 0}));
    PVec ray = Ray(100, -10, 0, 1);
    ASSERT_EQ(root.Result(ray, ray, 1, 1), res_End);
    EXPECT_NEAR(D(ray.X), 100, 1e-15);
    EXPECT_NEAR(D(ray.Y), 50, 1e-15);

    // The mirror side sends a ray coming from the left back to the left.
    KolvoProh = 0;
    PVec side = Ray(400, 25, -1, 0);
    ASSERT_EQ(root.Result(side, side, 1, 1), res_Ok);
    EXPECT_GT(side.V, 0);
    EXPECT_EQ(side.X, 200);
}

TEST_F(ComponentTest, CornersInOppositeOrderBuildTheSameOutline) {
    P4Angle cw = StartPlate(), ccw;
    ccw = cw;
    ccw.X2 = 0, ccw.Y2 = 50, ccw.X4 = 200, ccw.Y4 = 0;
    root.Insert(std::make_unique<TPlate>(&root, cw, PCoord{0, 0, 0}));
    RecordingSurface s2;
    TLumoApp other(&s2);
    other.Insert(std::make_unique<TPlate>(&other, ccw, PCoord{0, 0, 0}));
    for (int k = 0; k < 10; ++k) {
        PVec a = Ray(-20, 3 + 4 * k, 1, 0.2L), b = a;
        KolvoProh = 0;
        const ResultType ra = root.Result(a, a, 1, 1);
        KolvoProh = 0;
        const ResultType rb = other.Result(b, b, 1, 1);
        ASSERT_EQ(ra, rb);
        EXPECT_NEAR(D(a.X), D(b.X), 1e-12);
        EXPECT_NEAR(D(a.Y), D(b.Y), 1e-12);
    }
}

TEST_F(ComponentTest, DegenerateBodiesGiveNoNaNAndCanStillBePicked) {
    P4Angle b = StartPlate();
    b.X2 = b.X1, b.Y2 = b.Y1;  // two equal corners: a triangle with a side of no length
    root.Insert(std::make_unique<TPlate>(&root, b, PCoord{0, 0, 0}));
    PLensBuf sharp = StartLens();
    sharp.Rad1 = 0;
    root.Insert(std::make_unique<TLens>(&root, sharp, PCoord{400, 0, 0}));
    EXPECT_EQ(root.Component(1)->GetCount(), 3) << "a triangle";
    EXPECT_EQ(root.Component(0)->GetCount(), 3) << "surface 1 left out";
    int num = -1;
    EXPECT_TRUE(root.MouseInt(150, 45, num));
    EXPECT_EQ(num, 1);
    // A plate whose corners all coincide has no surfaces and never catches a click.
    P4Angle dot = StartPlate();
    dot.X2 = dot.X3 = dot.X4 = 0;
    dot.Y3 = dot.Y4 = 0;
    root.Insert(std::make_unique<TPlate>(&root, dot, PCoord{0, 0, 0}));
    EXPECT_TRUE(root.MouseInt(150, 45, num));
    EXPECT_EQ(num, 2);
    EXPECT_FALSE(root.MouseInt(1000, 1000, num));
    for (int k = -20; k <= 20; ++k) {
        PVec ray = Ray(-50, 25 + 2 * k, 10, 0.5L * k);
        KolvoProh = 0;
        HReal x, y;
        int n;
        if (!root.Intersection(ray, x, y, n)) continue;
        root.Result(ray, ray, 1, 1);
        EXPECT_TRUE(std::isfinite(ray.X) && std::isfinite(ray.Y)) << k;
        EXPECT_TRUE(std::isfinite(ray.V) && std::isfinite(ray.U)) << k;
    }
    surface.primitives.clear();
    root.Draw();
    for (const auto& p : surface.primitives)
        for (HReal c : p.c) EXPECT_TRUE(std::isfinite(c));
}

TEST_F(ComponentTest, LensWhoseRimsMeet) {
    // A biconvex lens exactly as thick as its two caps: the edges shrink to (almost) nothing.
    PLensBuf b = StartLens();
    b.Rad1 = 100, b.Rad2 = -100, b.Dsvet = 100;
    b.Dist = 2 * (100 - 100 * H_Cos(30));
    root.Insert(std::make_unique<TLens>(&root, b, PCoord{300, 300, 0}));
    EXPECT_EQ(root.Component(0)->GetCount(), 2) << "no edges";
    int num = -1;
    EXPECT_TRUE(root.MouseInt(313, 310, num));
    for (int k = -9; k <= 9; ++k) {
        PVec ray = Ray(100, 300 + 5 * k, 1, 0);
        KolvoProh = 0;
        ASSERT_EQ(root.Result(ray, ray, 1, 1), res_Ok) << k;
        EXPECT_TRUE(std::isfinite(ray.X) && std::isfinite(ray.V)) << k;
        if (k != 0) {
            EXPECT_LT(ray.U * k, 0) << "converging";
        }
    }
}

}  // namespace
