// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "foundation/glass_table.h"
#include "recording_surface.h"
#include "scene/arc_surface.h"
#include "scene/group.h"
#include "scene/line_surface.h"
#include "scene/scene_root.h"
#include "scene_builders.h"

namespace {

std::optional<std::pair<HReal, HReal>> Hit(Lumo& s, const PVec& ray) {
    HReal x = 0, y = 0;
    int n = 0;
    if (!s.Intersection(ray, x, y, n)) return std::nullopt;
    return std::make_pair(x, y);
}

// The vertical segment (5, -10)-(5, 10); its unit normal is (-1, 0).
TLine VerticalSegment(PTypeElement type = type_Refraction) {
    return TLine(nullptr, 5, -10, 0, 20, type);
}

struct LineCase {
    const char* name;
    PVec ray;
    bool hits;
    HReal x, y;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineIntersection : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineIntersection, VerticalSegment) {
    TLine seg = VerticalSegment();
    const LineCase& c = GetParam();
    const auto hit = Hit(seg, c.ray);
    ASSERT_EQ(hit.has_value(), c.hits);
    if (c.hits) {
        EXPECT_NEAR(static_cast<double>(hit->first), static_cast<double>(c.x), 1e-15);
        EXPECT_NEAR(static_cast<double>(hit->second), static_cast<double>(c.y), 1e-15);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LineIntersection,
                         ::testing::Values(LineCase{"straight", Ray(0, 0, 1, 0), true, 5, 0},
                                           LineCase{"oblique", Ray(0, 0, 3, 1), true, 5, 5.0L / 3},
                                           LineCase{"beyond_end", Ray(0, 0, 1, 3), false, 0, 0},
                                           LineCase{"pointing_away", Ray(0, 0, -1, 0), false, 0, 0},
                                           LineCase{"end_point", Ray(0, 10, 1, 0), true, 5, 10},
                                           LineCase{"starting_on_it", Ray(5, 0, 1, 1), false, 0, 0},
                                           LineCase{"parallel_down", Ray(0, 0, 0, 7), false, 0, 0},
                                           LineCase{"parallel_up", Ray(0, 0, 0, -3), false, 0, 0},
                                           LineCase{"no_direction", Ray(0, 0, 0, 0), false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineSurface, ParallelRayLeavesOutputsUntouched) {
    TLine seg = VerticalSegment();
    HReal x = 77, y = 88;
    int n = 5;
    EXPECT_FALSE(seg.Intersection(Ray(0, 0, 0, 7), x, y, n));
    EXPECT_EQ(x, 77);
    EXPECT_EQ(y, 88);
    EXPECT_EQ(n, 5);
}

TEST(LineSurface, HorizontalSegmentNormalAndMidpoint) {
    TLine flat(nullptr, 0, 50, 100, 0, type_Refraction);
    const auto hit = Hit(flat, Ray(30, 0, 1, 2));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(static_cast<double>(hit->first), 55, 1e-15);
    EXPECT_NEAR(static_cast<double>(hit->second), 50, 1e-15);

    TLine seg = VerticalSegment();
    PVec n;
    seg.Normal(n, 5, 0);
    EXPECT_EQ(n.X, 5);
    EXPECT_EQ(n.Y, 0);
    EXPECT_EQ(n.V, -20);
    EXPECT_EQ(n.U, 0);
    HReal mx, my;
    seg.GetPoint(mx, my);
    EXPECT_EQ(mx, 5);
    EXPECT_EQ(my, 0);
}

TEST(LineSurface, ZeroLengthSideIsNeverHit) {
    TLine dot(nullptr, 3, 3, 0, 0, type_Refraction);
    EXPECT_FALSE(Hit(dot, Ray(0, 3, 1, 0)));
    EXPECT_FALSE(Hit(dot, Ray(0, 0, 1, 1)));
}

struct ArcCase {
    const char* name;
    HReal alBeg, alEnd;
    PVec ray;
    bool hits;
    HReal x, y;
};

void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }

class ArcIntersection : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ArcIntersection, CircleOfRadius10AboutOrigin) {
    const ArcCase& c = GetParam();
    TCircle arc(nullptr, type_Refraction, 10, c.alBeg, c.alEnd, 0, 0);
    const auto hit = Hit(arc, c.ray);
    ASSERT_EQ(hit.has_value(), c.hits);
    if (c.hits) {
        EXPECT_NEAR(static_cast<double>(hit->first), static_cast<double>(c.x), 1e-15);
        EXPECT_NEAR(static_cast<double>(hit->second), static_cast<double>(c.y), 1e-15);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArcIntersection,
    ::testing::Values(ArcCase{"left_arc_from_left", 135, 225, Ray(-20, 0, 1, 0), true, -10, 0},
                      ArcCase{"through_gap_to_far_side", 135, 225, Ray(20, 0, -1, 0), true, -10, 0},
                      ArcCase{"from_inside", 135, 225, Ray(0, 0, -1, 0), true, -10, 0},
                      ArcCase{"touching", 135, 225, Ray(-20, 10, 1, 0), false, 0, 0},
                      ArcCase{"on_arc_outward", 135, 225, Ray(-10, 0, -1, 0), false, 0, 0},
                      ArcCase{"on_arc_inward", 135, 225, Ray(-10, 0, 1, 0), false, 0, 0},
                      ArcCase{"reversed_range", 225, 135, Ray(-20, 0, 1, 0), true, -10, 0},
                      ArcCase{"right_arc", -45, 45, Ray(20, 0, -1, 0), true, 10, 0},
                      ArcCase{"top_not_in_90_270", 90, 270, Ray(0, -20, 0, 1), true, 0, 10},
                      ArcCase{"top_in_minus90_90", -90, 90, Ray(0, -20, 0, 1), true, 0, -10},
                      ArcCase{"long_direction", 135, 225, Ray(-20, 0, 640, 0), true, -10, 0},
                      ArcCase{"no_direction", 135, 225, Ray(-20, 0, 0, 0), false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArcSurface, NormalAndCharacteristicPoint) {
    TCircle arc(nullptr, type_Refraction, 10, 135, 225, 0, 0);
    PVec n;
    arc.Normal(n, -10, 0);
    EXPECT_EQ(n.V, -20);
    EXPECT_EQ(n.U, 0);
    HReal mx, my;
    arc.GetPoint(mx, my);
    EXPECT_NEAR(static_cast<double>(mx), -10, 1e-15);
    EXPECT_NEAR(static_cast<double>(my), 0, 1e-15);
}

TEST(ArcSurface, RadiusZeroIsNeverHit) {
    TCircle point(nullptr, type_Refraction, 0, -90, 269, 0, 0);
    for (int k = 0; k < 8; ++k) EXPECT_FALSE(Hit(point, Ray(-20, 0.001L * k, 1, 0))) << k;
}

struct OpticsCase {
    const char* name;
    PTypeElement type;
    std::int16_t from, to;
    PVec ray;
    ResultType result;
    HReal x, y, v, u;
};

void PrintTo(const OpticsCase& c, std::ostream* os) { *os << c.name; }

class SurfaceOptics : public ::testing::TestWithParam<OpticsCase> {};

TEST_P(SurfaceOptics, VerticalSegmentColourRed) {
    const OpticsCase& c = GetParam();
    TLine seg = VerticalSegment(c.type);
    PVec out = Ray(-1, -2, -3, -4, 6);
    const ResultType r = seg.Result(c.ray, out, c.from, c.to);
    ASSERT_EQ(r, c.result);
    EXPECT_NEAR(static_cast<double>(out.X), static_cast<double>(c.x), 1e-15);
    EXPECT_NEAR(static_cast<double>(out.Y), static_cast<double>(c.y), 1e-15);
    EXPECT_NEAR(static_cast<double>(out.V), static_cast<double>(c.v), 1e-15);
    EXPECT_NEAR(static_cast<double>(out.U), static_cast<double>(c.u), 1e-15);
    // Otherwise direction and colour keep what the caller had put there.
    EXPECT_EQ(out.Color, r == res_Ok ? c.ray.Color : 6);
}

const HReal kSqrtHalf = std::sqrt(0.5L);

INSTANTIATE_TEST_SUITE_P(
    Cases, SurfaceOptics,
    ::testing::Values(
        OpticsCase{"normal_incidence", type_Refraction, 1, 2, Ray(0, 0, 10, 0), res_Ok, 5, 0, 1.5L,
                   0},
        OpticsCase{"oblique_into_glass", type_Refraction, 1, 2, Ray(0, 0, 1, 1), res_Ok, 5, 5,
                   std::sqrt(1.75L), kSqrtHalf},
        OpticsCase{"total_internal_reflection", type_Refraction, 2, 1, Ray(0, 0, 1, 1), res_Ok, 5,
                   5, -1.5L * kSqrtHalf, 1.5L * kSqrtHalf},
        OpticsCase{"equal_glasses", type_Refraction, 2, 2, Ray(0, 0, 3, 4), res_Ok, 5, 5 * 4.0L / 3,
                   0.9L, 1.2L},
        OpticsCase{"mirror", type_Reflection, 1, 2, Ray(0, 0, 1, 1), res_Ok, 5, 5, -1, 1},
        OpticsCase{"absorbing", type_End, 1, 2, Ray(0, 0, 1, 1), res_End, 5, 5, -3, -4},
        OpticsCase{"miss", type_Refraction, 1, 2, Ray(0, 0, 1, 3), res_No, -1, -2, -3, -4},
        OpticsCase{"unknown_type_is_not_hit", 7, 1, 2, Ray(0, 0, 1, 1), res_No, -1, -2, -3, -4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SurfaceOptics, RefractedLengthIsTheIndexForEveryColour) {
    TLine seg = VerticalSegment();
    for (std::int16_t colour = 1; colour <= 7; ++colour)
        for (int glass = 1; glass <= 8; ++glass) {
            PVec out;
            ASSERT_EQ(
                seg.Result(Ray(0, 1, 2, 0.7L, colour), out, 1, static_cast<std::int16_t>(glass)),
                res_Ok);
            EXPECT_NEAR(static_cast<double>(Lumo::Leng(out)),
                        static_cast<double>(GetIndOfRef(static_cast<std::int16_t>(glass), colour)),
                        1e-17);
            EXPECT_GT(out.V, 0) << "crosses the surface in the same sense";
        }
}

TEST(SurfaceOptics, GrazingRayKeepsItsDirection) {
    // 5e-16 rad off a horizontal side: still not parallel at length 10, but its normal
    // component lies below the tolerance.
    const HReal slope = 5e-16L;
    TLine seg(nullptr, 0, 0, 1e6L, 0, type_Refraction);
    PVec out;
    ASSERT_EQ(seg.Result(Ray(-1, slope * 1000, 1, -slope), out, 1, 2), res_Ok);
    EXPECT_NEAR(static_cast<double>(out.X), 999, 1e-9);
    EXPECT_NEAR(static_cast<double>(Lumo::Leng(out)), 1.5, 1e-18);
    EXPECT_NEAR(static_cast<double>(out.U / out.V), static_cast<double>(-slope), 1e-25);
}

TEST(SurfaceOptics, ReflectionKeepsLength) {
    TCircle arc(nullptr, type_Reflection, 10, 90, 270, 0, 0);
    for (int k = -8; k <= 8; ++k) {
        PVec in = Ray(-30, k, 30, -k);  // aimed at the centre
        PVec out;
        ASSERT_EQ(arc.Result(in, out, 1, 1), res_Ok) << k;
        EXPECT_NEAR(static_cast<double>(Lumo::Leng(out)), static_cast<double>(Lumo::Leng(in)),
                    1e-17);
        EXPECT_LT(out.V, 0) << "sent back to the left";
    }
}

using SurfaceDeathTest = ::testing::Test;

TEST_F(SurfaceDeathTest, RefractionOfAMissingRayIsFatal) {
    TLine seg = VerticalSegment();
    PVec out;
    EXPECT_EXIT(seg.Refraction(Ray(0, 0, -1, 0), out, 1, 2), ::testing::ExitedWithCode(0),
                "Refraction: Ray do not intersect");
}

TEST(SurfacePens, DrawModesCallTheirPens) {
    RecordingSurface surface;
    TLumoApp root(&surface);
    TLine seg(&root, 5, -10, 0, 20, type_Refraction);
    seg.Draw();
    seg.Draw_Hide();
    seg.Draw_Punktir();
    ASSERT_EQ(surface.primitives.size(), 3u);
    const int expected[3][3] = {{9, 0, 2}, {8, 0, 2}, {9, 1, 1}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(surface.primitives[i].pen.Color, expected[i][0]);
        EXPECT_EQ(surface.primitives[i].pen.Style, expected[i][1]);
        EXPECT_EQ(surface.primitives[i].pen.Width, expected[i][2]);
        EXPECT_EQ(surface.primitives[i].c[1], -10);
        EXPECT_EQ(surface.primitives[i].c[3], 10);
    }
    seg.MoveElem(0, 5, 5);  // a surface does not move
    EXPECT_EQ(seg.Posi.X, 5);
}

}  // namespace
