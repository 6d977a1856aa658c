// SPDX-License-Identifier: GPL-3.0-or-later
// Media that touch and hold one another: which components of a scene meet, and rays through a
// cemented doublet, a lens in water, an air bubble in glass, a plate inside a block and a
// glass–water interface, each against the textbook and a trace in quadruple precision.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "foundation/geometry.h"
#include "foundation/glass_table.h"
#include "foundation/real_bits.h"
#include "quad_ray.h"
#include "random_scene.h"
#include "scene/lens.h"
#include "scene/plate.h"
#include "scene/round_glass.h"
#include "scene/scene_light.h"
#include "scene/scene_root.h"
#include "scene_builders.h"
#include "trace/hit_angles.h"
#include "trace/ray_path.h"
#include "trace/ray_tracer.h"

namespace {

constexpr std::int16_t kWater = 9, kCrown = 10, kFlint = 11;

PLensBuf Lens(HReal r1, HReal r2, HReal thickness, HReal aperture, std::int16_t glass) {
    PLensBuf b = StartLens();
    b.Rad1 = r1, b.Rad2 = r2, b.Dist = thickness, b.Dsvet = aperture, b.Ind = glass;
    return b;
}

P4Angle Block(HReal width, HReal height, std::int16_t glass) {
    P4Angle b = Rectangle(width, height);
    b.Ind = glass;
    return b;
}

void AddLens(TLumoApp& root, const PLensBuf& lens, HReal x, HReal y = 0) {
    root.Insert(std::make_unique<TLens>(&root, lens, PCoord{x, y, 0}));
}

// A block with its left face at x and its middle on the axis y = 0.
void AddBlock(TLumoApp& root, HReal width, HReal height, std::int16_t glass, HReal x) {
    root.Insert(
        std::make_unique<TPlate>(&root, Block(width, height, glass), PCoord{x, -height / 2, 0}));
}

RayPath Trace(TLumoApp& root, const PVec& start) {
    TraceContext ctx;
    RayPath path;
    TraceRay(root, start, ctx, path);
    return path;
}

Quad Index(std::int16_t glass, std::int16_t color) { return GetIndOfRef(glass, color); }

QuadRay Reference(const PVec& start) {
    const Quad length = Root(Quad(start.V) * start.V + Quad(start.U) * start.U);
    return QuadRay{start.X, start.Y, start.V / length, start.U / length};
}

// Where the ray that leaves hit h crosses the axis y = 0.
long double AxisCrossing(const HitRecord& h) { return h.leaveX - h.leaveY * h.outV / h.outU; }

// --- Which components meet ---------------------------------------------------------------

struct MeetingCase {
    std::string name;
    std::function<void(TLumoApp&)> build;  // components 1 and 0, in that order of insertion
    bool meet;
    bool firstHoldsSecond;  // component 1 (inserted first) holds component 0
};

class MediaMeetingTest : public ::testing::TestWithParam<MeetingCase> {};

TEST_P(MediaMeetingTest, TellsWhetherAndHowTwoMediaMeet) {
    TLumoApp root(nullptr);
    GetParam().build(root);
    root.Settle();
    const SceneMedia& media = root.Media();
    EXPECT_EQ(media.Any(), GetParam().meet);
    EXPECT_EQ(media.Meets(0), GetParam().meet);
    EXPECT_EQ(media.Meets(1), GetParam().meet);
    EXPECT_EQ(media.Holds(1, 0), GetParam().firstHoldsSecond);
    EXPECT_FALSE(media.Holds(0, 1));
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, MediaMeetingTest,
    ::testing::Values(
        MeetingCase{"apart",
                    [](TLumoApp& r) {
                        AddLens(r, StartLens(), 0);
                        AddBlock(r, 50, 200, 2, 80);
                    },
                    false, false},
        // A face on a lens's vertex touches it at one point only: air lies beside it.
        MeetingCase{"face_on_vertex",
                    [](TLumoApp& r) {
                        AddBlock(r, 50, 200, 2, 115);
                        AddLens(r, StartLens(), 165);
                    },
                    false, false},
        MeetingCase{"cemented_doublet",
                    [](TLumoApp& r) {
                        AddLens(r, Lens(300, -200, 30, 120, kCrown), 200);
                        AddLens(r, Lens(-200, -800, 10, 120, kFlint), 230);
                    },
                    true, false},
        MeetingCase{"face_on_face",
                    [](TLumoApp& r) {
                        AddBlock(r, 100, 200, kCrown, 0);
                        AddBlock(r, 100, 200, kWater, 100);
                    },
                    true, false},
        MeetingCase{"overlapping",
                    [](TLumoApp& r) {
                        AddBlock(r, 100, 200, 2, 0);
                        AddBlock(r, 100, 100, 3, 50);
                    },
                    true, false},
        MeetingCase{"lens_in_tank",
                    [](TLumoApp& r) {
                        AddBlock(r, 600, 300, kWater, 0);
                        AddLens(r, Lens(400, -400, 4, 100, kCrown), 200);
                    },
                    true, true},
        MeetingCase{"core_flush_with_cladding",
                    [](TLumoApp& r) {
                        AddBlock(r, 800, 60, kCrown, 0);
                        AddBlock(r, 800, 30, kFlint, 0);
                    },
                    true, true},
        // A mirror holds no medium, whatever lies around it.
        MeetingCase{"mirror_in_tank",
                    [](TLumoApp& r) {
                        AddBlock(r, 600, 300, kWater, 0);
                        r.Insert(std::make_unique<TSferMirror>(&r, -100, 60, PCoord{300, 0, 0}));
                    },
                    false, false}),
    [](const ::testing::TestParamInfo<MeetingCase>& info) { return info.param.name; });

// --- A cemented doublet ------------------------------------------------------------------

// A biconvex crown lens (R 300 and -200, 30 thick) and a flint meniscus (R -200 and -800, 10
// thick) cemented on the crown's back circle, both 120 across: an achromat of f ≈ 410.
class CementedDoublet : public ::testing::Test {
protected:
    void SetUp() override {
        AddLens(root, Lens(300, -200, 30, 120, kCrown), 200);   // index 1
        AddLens(root, Lens(-200, -800, 10, 120, kFlint), 230);  // index 0
        root.Settle();
    }
    TLumoApp root{nullptr};
};

TEST_F(CementedDoublet, CrossesTheInterfaceOnceFromCrownIntoFlintAsInQuadruplePrecision) {
    for (const std::int16_t color : {1, 4, 7})
        for (const HReal height : {0.0L, 1e-9L, 5.0L, -20.0L, 40.0L, -55.0L}) {
            SCOPED_TRACE(testing::Message()
                         << "colour " << color << " height " << static_cast<double>(height));
            const PVec start = Ray(0, height, 1, 0, color);
            const RayPath path = Trace(root, start);
            const Quad nCrown = Index(kCrown, color), nFlint = Index(kFlint, color);
            QuadRay q = Reference(start);
            ToCircle(q, 500, 300, true);
            Refract(q, q.x - 500, q.y, 1, nCrown);
            ToCircle(q, 30, 200, false);
            const QuadRay interface = q;
            Refract(q, q.x - 30, q.y, nCrown, nFlint);
            ToCircle(q, -560, 800, false);
            Refract(q, q.x + 560, q.y, nFlint, 1);
            ASSERT_EQ(path.end, RayEnd::Free);
            ASSERT_EQ(path.hits.size(), 3u);
            EXPECT_EQ(path.hits[0].component, 1);
            EXPECT_TRUE(path.hits[0].entering);
            EXPECT_EQ(path.hits[2].component, 0);
            const HitRecord& cement = path.hits[1];
            EXPECT_EQ(cement.event, HitEvent::Refracted);
            EXPECT_EQ(cement.n1, GetIndOfRef(kCrown, color));
            EXPECT_EQ(cement.n2, GetIndOfRef(kFlint, color));
            EXPECT_NEAR(static_cast<double>(cement.x), static_cast<double>(interface.x), 1e-10);
            EXPECT_NEAR(static_cast<double>(cement.y), static_cast<double>(interface.y), 1e-10);
            // Snell's law between the two glasses, read off the record.
            const auto sine = [&](HReal v, HReal u) {
                return (v * cement.normalU - u * cement.normalV) / std::hypot(v, u);
            };
            EXPECT_NEAR(static_cast<double>(cement.n1 * sine(cement.inV, cement.inU)),
                        static_cast<double>(cement.n2 * sine(cement.outV, cement.outU)), 1e-15);
            EXPECT_NEAR(static_cast<double>(path.hits[2].x), static_cast<double>(q.x), 1e-10);
            EXPECT_NEAR(static_cast<double>(path.hits[2].y), static_cast<double>(q.y), 1e-10);
            EXPECT_LT(std::fabs(SineBetween(path.last, q)), 1e-14L);
        }
}

// A ray whose path crosses no medium that meets another traces as in a scene without them.
TEST_F(CementedDoublet, RaysElsewhereTraceBitForBitAsWithoutIt) {
    TLumoApp alone(nullptr);
    AddLens(alone, StartLens(), 0, 1000);
    alone.Settle();
    AddLens(root, StartLens(), 0, 1000);
    root.Settle();
    ASSERT_TRUE(root.Media().Any());
    ASSERT_FALSE(alone.Media().Any());
    for (const HReal height : {1000.0L, 1017.25L, 960.5L, 1090.0L}) {
        const PVec start = Ray(-100, height, 1, 0.01L, 3);
        const RayPath a = Trace(alone, start), b = Trace(root, start);
        ASSERT_EQ(a.hits.size(), b.hits.size());
        ASSERT_EQ(a.end, b.end);
        for (std::size_t i = 0; i < a.hits.size(); ++i) {
            const HitRecord &x = a.hits[i], &y = b.hits[i];
            for (const auto& [p, r] : {std::pair{x.x, y.x},
                                       {x.y, y.y},
                                       {x.outV, y.outV},
                                       {x.outU, y.outU},
                                       {x.n1, y.n1},
                                       {x.n2, y.n2}})
                EXPECT_TRUE(SameBits(p, r)) << "hit " << i;
        }
        EXPECT_TRUE(SameBits(a.last.X, b.last.X) && SameBits(a.last.Y, b.last.Y) &&
                    SameBits(a.last.V, b.last.V) && SameBits(a.last.U, b.last.U));
    }
}

// --- A lens in a water tank --------------------------------------------------------------

// A biconvex crown lens (R ±400, 0.5 thick, 20 across) at x 200 in a tank of water from x 0
// to 600; paraxial rays enter the tank square on.
TEST(LensInWater, FocalLengthGrowsByTheRatioOfTheThinLensAndMatchesQuadruplePrecision) {
    const PLensBuf lens = Lens(400, -400, 0.5L, 20, kCrown);
    TLumoApp inAir(nullptr), inTank(nullptr);
    AddLens(inAir, lens, 200);
    AddBlock(inTank, 600, 300, kWater, 0);
    AddLens(inTank, lens, 200);
    inAir.Settle();
    inTank.Settle();
    for (const std::int16_t color : {1, 7}) {
        SCOPED_TRACE(testing::Message() << "colour " << color);
        const HReal h = 0.01L;
        const PVec start = Ray(-50, h, 1, 0, color);
        const RayPath air = Trace(inAir, start), water = Trace(inTank, start);
        ASSERT_EQ(air.hits.size(), 2u);
        ASSERT_EQ(water.hits.size(), 4u);
        const HitRecord& front = water.hits[1];
        const HitRecord& back = water.hits[2];
        EXPECT_EQ(front.n1, GetIndOfRef(kWater, color));
        EXPECT_EQ(front.n2, GetIndOfRef(kCrown, color));
        EXPECT_EQ(back.n1, GetIndOfRef(kCrown, color));
        EXPECT_EQ(back.n2, GetIndOfRef(kWater, color));
        // The focal length from the slope of the leaving ray, in each medium.
        const long double fAir = h * air.hits[1].outV / -air.hits[1].outU;
        const long double fWater = h * back.outV / -back.outU;
        const long double n = GetIndOfRef(kCrown, color), nw = GetIndOfRef(kWater, color);
        EXPECT_NEAR(static_cast<double>(fWater / fAir), static_cast<double>((n - 1) / (n / nw - 1)),
                    1e-3 * static_cast<double>(fWater / fAir));
        QuadRay q = Reference(start);
        ToLine(q, 0);
        ToCircle(q, 600, 400, true);
        Refract(q, q.x - 600, q.y, Index(kWater, color), Index(kCrown, color));
        ToCircle(q, 200.5L - 400, 400, false);
        Refract(q, q.x - 200.5L + 400, q.y, Index(kCrown, color), Index(kWater, color));
        const Quad focus = q.x - q.y * q.v / q.u;
        EXPECT_NEAR(static_cast<double>(AxisCrossing(back)), static_cast<double>(focus),
                    1e-9 * static_cast<double>(focus));
        // The focus lies in the water, beyond the focus in air.
        EXPECT_GT(AxisCrossing(back), AxisCrossing(air.hits[1]));
    }
}

// --- An air bubble in glass --------------------------------------------------------------

// A bubble of air in a crown block from x 0 to 400: a biconvex lens of glass 1 (R ±100, 40
// thick, 120 across, at x 150) or a round glass of glass 1 (radius 100 about x 200). Parallel
// rays leave it spreading, and leave the block as quadruple precision says.
struct BubbleCase {
    std::string name;
    std::function<void(TLumoApp&)> add;
    Quad frontX, frontR, backX, backR;  // the circles the ray enters and leaves the bubble by
};

class AirBubbleInGlass : public ::testing::TestWithParam<BubbleCase> {};

TEST_P(AirBubbleInGlass, DivergesParallelRays) {
    const BubbleCase& b = GetParam();
    TLumoApp root(nullptr);
    AddBlock(root, 400, 300, kCrown, 0);
    b.add(root);
    root.Settle();
    for (const std::int16_t color : {2, 6})
        for (const HReal h : {-30.0L, -10.0L, 0.5L, 25.0L}) {
            SCOPED_TRACE(testing::Message()
                         << "colour " << color << " height " << static_cast<double>(h));
            const PVec start = Ray(-50, h, 1, 0, color);
            const RayPath path = Trace(root, start);
            ASSERT_EQ(path.end, RayEnd::Free);
            ASSERT_EQ(path.hits.size(), 4u);
            const HitRecord& out = path.hits[2];
            EXPECT_EQ(out.n1, 1);
            EXPECT_EQ(out.n2, GetIndOfRef(kCrown, color));
            // Away from the axis: a diverging lens.
            EXPECT_GT(out.outU * h, 0);
            const Quad n = Index(kCrown, color);
            QuadRay q = Reference(start);
            ToLine(q, 0);
            ToCircle(q, b.frontX, b.frontR, true);
            Refract(q, q.x - b.frontX, q.y, n, 1);
            ToCircle(q, b.backX, b.backR, false);
            Refract(q, q.x - b.backX, q.y, 1, n);
            ToLine(q, 400);
            Refract(q, 1, 0, n, 1);
            EXPECT_NEAR(static_cast<double>(path.hits[3].y), static_cast<double>(q.y), 1e-10);
            EXPECT_LT(std::fabs(SineBetween(path.last, q)), 1e-14L);
        }
}

INSTANTIATE_TEST_SUITE_P(
    Bubbles, AirBubbleInGlass,
    ::testing::Values(
        BubbleCase{"lens_of_air", [](TLumoApp& r) { AddLens(r, Lens(100, -100, 40, 120, 1), 150); },
                   250, 100, 90, 100},
        BubbleCase{"round_of_air",
                   [](TLumoApp& r) {
                       const PRoundGlass disc{100, 100, type_Refraction, type_Refraction, 1};
                       r.Insert(std::make_unique<TRoundGlass>(&r, disc, PCoord{200, 0, 0}));
                   },
                   200, 100, 200, 100}),
    [](const ::testing::TestParamInfo<BubbleCase>& info) { return info.param.name; });

// --- A plate inside a block --------------------------------------------------------------

// A plate of glass 3 from x 100 to 200 inside a block of glass 2 from x 0 to 300: a ray at 30°
// leaves the block parallel to itself, at the height the layered media give,
// y = y0 + Σ t_i tan θ_i with n_i sin θ_i = sin 30°.
TEST(PlateInsideBlock, LeavesWhereTheLayeredMediaSay) {
    TLumoApp root(nullptr);
    AddBlock(root, 300, 400, 2, 0);
    AddBlock(root, 100, 300, 3, 100);
    root.Settle();
    for (const std::int16_t color : {1, 3, 5, 7}) {
        SCOPED_TRACE(testing::Message() << "colour " << color);
        const PVec start = Ray(-100, -100, H_Cos(30), H_Sin(30), color);
        const RayPath path = Trace(root, start);
        ASSERT_EQ(path.end, RayEnd::Free);
        ASSERT_EQ(path.hits.size(), 4u);
        Quad y = -100 + Quad(H_Sin(30)) / Quad(H_Cos(30)) * 100;  // at x 0
        for (const auto& [t, glass] : {std::pair{100, 2}, {100, 3}, {100, 2}}) {
            const Quad sine = Quad(H_Sin(30)) / Index(static_cast<std::int16_t>(glass), color);
            y += t * sine / Root(1 - sine * sine);
        }
        EXPECT_NEAR(static_cast<double>(path.hits[3].x), 300, 1e-12);
        EXPECT_NEAR(static_cast<double>(path.hits[3].y), static_cast<double>(y), 1e-10);
        EXPECT_EQ(path.hits[1].n1, GetIndOfRef(2, color));
        EXPECT_EQ(path.hits[1].n2, GetIndOfRef(3, color));
        EXPECT_EQ(path.hits[2].n1, GetIndOfRef(3, color));
        EXPECT_EQ(path.hits[2].n2, GetIndOfRef(2, color));
        const QuadRay q = Reference(start);
        EXPECT_LT(std::fabs(SineBetween(path.last, q)), 1e-14L);
    }
}

// --- Total internal reflection at glass on water -----------------------------------------

// A crown block on a water block, face x 100 on face x 100; rays from inside the crown meet
// the interface just beyond and just within the critical angle arcsin(n_w / n).
TEST(GlassOnWater, ReflectsTotallyBeyondTheCriticalAngleOfTheTwo) {
    TLumoApp root(nullptr);
    AddBlock(root, 100, 400, kCrown, 0);
    AddBlock(root, 100, 400, kWater, 100);
    root.Settle();
    for (const std::int16_t color : {1, 4, 7}) {
        const long double n = GetIndOfRef(kCrown, color), nw = GetIndOfRef(kWater, color);
        const long double critical = std::asin(nw / n) * 180 / Pi;
        for (const long double offset : {0.05L, -0.05L}) {
            SCOPED_TRACE(testing::Message()
                         << "colour " << color << " offset " << static_cast<double>(offset));
            const long double angle = critical + offset;
            const PVec start = Ray(50, -40, H_Cos(angle), H_Sin(angle), color);
            const RayPath path = Trace(root, start);
            ASSERT_GE(path.hits.size(), 2u);
            const HitRecord& h = path.hits[0];
            EXPECT_NEAR(static_cast<double>(h.x), 100, 1e-12);
            EXPECT_EQ(h.n1, n);
            EXPECT_EQ(h.n2, nw);
            const HitAngles a = AnglesOf(h);
            ASSERT_TRUE(a.critical.has_value());
            EXPECT_NEAR(*a.critical, static_cast<double>(critical), 1e-9);
            if (offset > 0) {
                EXPECT_EQ(h.event, HitEvent::TotallyReflected);
                EXPECT_LT(h.outV, 0);
            } else {
                EXPECT_EQ(h.event, HitEvent::Refracted);
                // In the water, leaving it by its top or its far face into air.
                const HitRecord& next = path.hits[1];
                EXPECT_EQ(next.n1, nw);
                EXPECT_EQ(next.n2, 1);
                EXPECT_GT(next.x, 100);
            }
        }
    }
}

// --- A scene of overlapping and nested bodies -------------------------------------------

// Turned, overlapping and nested lenses, plates and mirrors: every point every ray reaches is
// finite, and some rays pass straight from one glass into another.
TEST(RandomSceneThroughMedia, EveryPathEndsWithFinitePoints) {
    const auto root = random_scene::Scene(nullptr, 7);
    root->Settle();
    ASSERT_TRUE(root->Media().Any());
    const PRayParm rp = random_scene::Bundle();
    const SceneLight light(rp);
    int glassToGlass = 0;
    TraceContext ctx;
    for (std::int64_t k = 0; k < light.RayCount(); ++k) {
        RayPath path;
        PVec start;
        if (!light.Ray(k, path.source, path.index, path.color, start)) continue;
        TraceRay(*root, start, ctx, path);
        for (const HitRecord& h : path.hits) {
            glassToGlass += h.event == HitEvent::Refracted && h.n1 != 1 && h.n2 != 1;
            ASSERT_TRUE(std::isfinite(h.x) && std::isfinite(h.y)) << "ray " << k;
            ASSERT_TRUE(std::isfinite(h.n1) && std::isfinite(h.n2)) << "ray " << k;
        }
        ASSERT_TRUE(std::isfinite(path.last.X) && std::isfinite(path.last.Y)) << "ray " << k;
    }
    EXPECT_GT(glassToGlass, 0);
}

}  // namespace
