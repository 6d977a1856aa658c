// SPDX-License-Identifier: GPL-3.0-or-later
// The round glass against the textbook: Snell's law at the circle, the half disc's total
// internal reflection beyond the critical angle, the ball lens's focal length n·D/(4(n−1))
// from its centre; every segment a body of glass; and its record, read back byte for byte and
// refused when it makes no glass.

#include "scene/round_glass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "foundation/geometry.h"
#include "foundation/glass_table.h"
#include "scene/component_kinds.h"
#include "scene/scene_load.h"
#include "scene/scene_root.h"
#include "scene_builders.h"
#include "trace/ray_tracer.h"

namespace {

PRoundGlass Round(HReal rad, HReal chord, PIndOfRef glass = 2, PTypeElement arc = type_Refraction,
                  PTypeElement flat = type_Refraction) {
    PRoundGlass d;
    d.Rad = rad, d.Chord = chord, d.ArcType = arc, d.FlatType = flat, d.Ind = glass;
    return d;
}

struct Sines {
    HReal in, out;
};
Sines SinesOf(const HitRecord& h) {
    const HReal in = std::hypot(h.inV, h.inU), out = std::hypot(h.outV, h.outU);
    return {(h.inV * h.normalU - h.inU * h.normalV) / in,
            (h.outV * h.normalU - h.outU * h.normalV) / out};
}

// n1 sin i = n2 sin r, to 1e-15 of either side; near the normal, where the sines are as small
// as the rounding of a unit direction's parts, to 1e-18.
void ExpectSnell(const HitRecord& h) {
    ASSERT_EQ(h.event, HitEvent::Refracted);
    const Sines s = SinesOf(h);
    const HReal left = h.n1 * s.in, right = h.n2 * s.out;
    EXPECT_LE(std::fabs(left - right), 1e-15L * std::fabs(left) + 1e-18L)
        << static_cast<double>(left) << " against " << static_cast<double>(right);
}

RayPath Trace(TLumoApp& root, const PVec& start) {
    TraceContext ctx;
    ctx.NewRay();
    RayPath path;
    TraceRay(root, start, ctx, path);
    return path;
}

// Rays parallel to the axis at heights across the whole circle: each enters at the angle whose
// sine is its height over the radius, by Snell's law, and leaves by it.
TEST(RoundGlassTest, SnellsLawAtTheCircle) {
    for (const HReal turn : {0.0L, 30.0L, -125.0L}) {
        TLumoApp root(nullptr);
        const HReal R = 120;
        root.Insert(std::make_unique<TRoundGlass>(&root, Round(R, R, 12), PCoord{500, 400, turn}));
        root.Settle();
        for (const HReal height : {0.0L, 1.0L, 30.0L, -60.0L, 90.0L, 110.0L, -119.0L}) {
            SCOPED_TRACE(std::to_string(static_cast<double>(turn)) + " at " +
                         std::to_string(static_cast<double>(height)));
            const RayPath path = Trace(root, Ray(100, 400 + height, 1, 0, 6));
            ASSERT_EQ(path.hits.size(), 2u);
            const HitRecord& in = path.hits[0];
            EXPECT_EQ(in.n1, 1);
            EXPECT_EQ(in.n2, GetIndOfRef(12, 6));
            EXPECT_NEAR(static_cast<double>(std::fabs(SinesOf(in).in)),
                        static_cast<double>(std::fabs(height) / R), 1e-15);
            ExpectSnell(in);
            ExpectSnell(path.hits[1]);
            EXPECT_EQ(path.hits[1].n2, 1);
            EXPECT_EQ(path.end, RayEnd::Free);
        }
    }
}

// Rays aimed at the centre of a half disc cross its arc square on and meet the flat face at
// the centre at their own angle to its normal: out of the glass below the critical angle,
// totally reflected beyond it, and out again square through the arc.
TEST(RoundGlassTest, HalfDiscReflectsTotallyBeyondTheCriticalAngle) {
    const int color = 1;
    const PIndOfRef glass = 2;
    const HReal n = GetIndOfRef(glass, color);
    const HReal critical = std::asin(1 / n) * 180 / Pi;
    struct Case {
        const char* name;
        HReal offset;  // degrees beyond the critical angle
        HitEvent event;
    };
    const PCoord centre{500, 400, 0};
    TLumoApp root(nullptr);
    root.Insert(std::make_unique<TRoundGlass>(&root, Round(150, 0, glass), centre));
    root.Settle();
    for (const Case& c : {Case{"square on", -critical, HitEvent::Refracted},
                          Case{"well below", -15, HitEvent::Refracted},
                          Case{"just below", -1e-6L, HitEvent::Refracted},
                          Case{"just beyond", 1e-6L, HitEvent::TotallyReflected},
                          Case{"well beyond", 20, HitEvent::TotallyReflected}}) {
        SCOPED_TRACE(c.name);
        const HReal angle = critical + c.offset;
        const HReal v = H_Cos(angle), u = H_Sin(angle);
        const RayPath path = Trace(root, Ray(centre.X - 400 * v, centre.Y - 400 * u, v, u, color));
        ASSERT_GE(path.hits.size(), 2u);
        EXPECT_NEAR(static_cast<double>(SinesOf(path.hits[0]).in), 0, 1e-17) << "square on";
        const HitRecord& flat = path.hits[1];
        EXPECT_NEAR(static_cast<double>(flat.x), static_cast<double>(centre.X), 1e-12);
        EXPECT_NEAR(static_cast<double>(flat.y), static_cast<double>(centre.Y), 1e-12);
        EXPECT_EQ(flat.n1, n);
        EXPECT_EQ(flat.event, c.event);
        EXPECT_NEAR(static_cast<double>(std::fabs(SinesOf(flat).in)),
                    static_cast<double>(std::fabs(u)), 1e-15);
        if (c.event == HitEvent::Refracted) {
            ExpectSnell(flat);
            EXPECT_EQ(path.hits.size(), 2u);
        } else {
            ASSERT_EQ(path.hits.size(), 3u);
            EXPECT_NEAR(static_cast<double>(SinesOf(path.hits[2]).in), 0, 1e-17);
            EXPECT_NEAR(static_cast<double>(path.last.U / path.last.V), static_cast<double>(-u / v),
                        1e-12);
        }
        EXPECT_EQ(path.end, RayEnd::Free);
    }
}

// A paraxial ray through a ball of diameter D and index n leaves it crossing the axis at the
// effective focal length n·D/(4(n−1)) behind the centre; its principal plane is through the
// centre. Rays 1e-4 of the radius from the axis: spherical aberration some 1e-8 of f.
TEST(RoundGlassTest, BallLensFocusesAtItsEffectiveFocalLength) {
    for (const PIndOfRef glass : {PIndOfRef(2), PIndOfRef(10), PIndOfRef(14)}) {
        for (const int color : {1, 7}) {
            SCOPED_TRACE("glass " + std::to_string(glass) + " colour " + std::to_string(color));
            const HReal R = 50, n = GetIndOfRef(glass, color);
            const HReal f = n * (2 * R) / (4 * (n - 1));
            TLumoApp root(nullptr);
            root.Insert(
                std::make_unique<TRoundGlass>(&root, Round(R, 1000, glass), PCoord{400, 300, 17}));
            root.Settle();
            const HReal h = R * 1e-4L;
            const RayPath path = Trace(root, Ray(100, 300 - h, 1, 0, color));
            ASSERT_EQ(path.hits.size(), 2u);
            const PVec& out = path.last;
            const HReal focus = out.X + (300 - out.Y) / out.U * out.V - 400;
            EXPECT_NEAR(static_cast<double>(focus / f), 1, 1e-7);
            const HReal principal = out.X + (300 - h - out.Y) / out.U * out.V - 400;
            EXPECT_NEAR(static_cast<double>(principal / R), 0, 1e-7);
        }
    }
}

// Inside the segment: in the disc and not beyond the chord.
bool Inside(const PRoundGlass& d, HReal x, HReal y) {
    return x * x + y * y < d.Rad * d.Rad && x < d.Chord;
}

class RoundSegments : public ::testing::TestWithParam<HReal> {};

// Every segment, from a sliver to the whole disc, is one body of glass: each hit takes the ray
// from the medium it is in, and every refraction keeps Snell's law.
TEST_P(RoundSegments, EveryHitComesFromTheMediumTheRayIsIn) {
    const PRoundGlass d = Round(100, GetParam(), 3, type_Refraction, GetParam() > 0 ? 2 : 1);
    const PCoord at{400, 300, 0};
    TLumoApp root(nullptr);
    root.Insert(std::make_unique<TRoundGlass>(&root, d, at));
    root.Settle();
    const HReal glass = GetIndOfRef(3, 2);
    std::mt19937 gen(77);
    // Towards points of the segment's box: a sliver is met as often as the whole disc.
    const double right = static_cast<double>(std::fmin(d.Chord, d.Rad));
    const double half =
        static_cast<double>(d.Chord >= 0 ? d.Rad : std::sqrt(d.Rad * d.Rad - d.Chord * d.Chord));
    std::uniform_real_distribution<double> from(-180, 180), aimX(-100, right), aimY(-half, half);
    int checked = 0;
    for (int k = 0; k < 2000; ++k) {
        const HReal a = from(gen);
        PVec start = Ray(at.X + 300 * H_Cos(a), at.Y + 300 * H_Sin(a), 0, 0, 2);
        start.V = at.X + aimX(gen) - start.X, start.U = at.Y + aimY(gen) - start.Y;
        const RayPath path = Trace(root, start);
        HReal px = start.X, py = start.Y;
        for (const HitRecord& h : path.hits) {
            if (GetLen(px, py, h.x, h.y) > 1e-6L) {
                const bool in = Inside(d, (px + h.x) / 2 - at.X, (py + h.y) / 2 - at.Y);
                ASSERT_EQ(h.n1, in ? glass : 1) << "ray " << k;
                ++checked;
            }
            if (h.event == HitEvent::Refracted) ExpectSnell(h);
            px = h.leaveX, py = h.leaveY;
        }
        ASSERT_NE(path.end, RayEnd::Limit);
    }
    EXPECT_GT(checked, 500);
}

INSTANTIATE_TEST_SUITE_P(Chords, RoundSegments,
                         ::testing::Values(-99.5L, -50, 0, 30, 99.99L, 100, 250),
                         [](const auto& info) {
                             std::string name = std::to_string(static_cast<double>(info.param));
                             for (char& c : name)
                                 if (c == '-' || c == '.') c = '_';
                             return "chord_" + name;
                         });

// A round glass with a distinct value in every field is written and read back byte for byte.
TEST(RoundGlassRecord, ReadsBackByteForByte) {
    TLumoApp root(nullptr);
    root.Insert(std::make_unique<TRoundGlass>(&root, Round(87.5L, -12.25L, 13, 2, 3),
                                              PCoord{321.5L, -45.75L, 33.5L}));
    const QByteArray bytes = SceneBytes(root);
    auto copy = SceneFromBytes(bytes, nullptr);
    ASSERT_EQ(copy->LoadReport.Outcome, TLumoApp::LoadOutcome::Clean);
    ASSERT_EQ(copy->GetCount(), 1);
    EXPECT_EQ(SceneBytes(*copy), bytes);
    const auto* read = dynamic_cast<const TRoundGlass*>(copy->Component(0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Ind, 13);
    EXPECT_EQ(read->Data.Rad, 87.5L);
    EXPECT_EQ(read->Data.Chord, -12.25L);
    EXPECT_EQ(read->Data.ArcType, 2);
    EXPECT_EQ(read->Data.FlatType, 3);
    EXPECT_EQ(read->GetCount(), 2) << "an arc and the chord";
    EXPECT_NE(bytes.toStdString().find("\r\n 8.75000000000000E+0001\r\n-1.22500000000000E+0001\r\n"
                                       "2\r\n3\r\n"),
              std::string::npos);
}

// A record that makes no glass, or does not read, never enters the scheme.
TEST(RoundGlassRecord, RecordThatMakesNoGlassStopsTheReading) {
    const std::string head =
        "VIRO CORP. 1996 TELPRAX \r\nELEMENT\r\n10\r\n\xCA\xF0\xF3\xE3\r\n"
        "2\r\n10\r\n20\r\n0\r\n";
    struct Case {
        const char* name;
        const char* rest;
        bool enters;
    };
    for (const Case& c : {Case{"half disc", "100\r\n0\r\n1\r\n2\r\n", true},
                          Case{"a sliver", "100\r\n-99.999\r\n1\r\n1\r\n", true},
                          Case{"radius 0", "0\r\n0\r\n1\r\n1\r\n", false},
                          Case{"negative radius", "-100\r\n0\r\n1\r\n1\r\n", false},
                          Case{"radius beyond squaring", "1e2000\r\n0\r\n1\r\n1\r\n", false},
                          Case{"chord leaving nothing", "100\r\n-100\r\n1\r\n1\r\n", false},
                          Case{"arc type 4", "100\r\n0\r\n4\r\n1\r\n", false},
                          Case{"flat type 0", "100\r\n0\r\n1\r\n0\r\n", false},
                          Case{"chord not a number", "100\r\nhalf\r\n1\r\n1\r\n", false},
                          Case{"cut after the radius", "100\r\n", false}}) {
        SCOPED_TRACE(c.name);
        auto root = SceneFromBytes(QByteArray::fromStdString(head + c.rest), nullptr);
        EXPECT_EQ(root->GetCount(), c.enters ? 1 : 0);
        EXPECT_EQ(root->LoadReport.Outcome,
                  c.enters ? TLumoApp::LoadOutcome::Clean : TLumoApp::LoadOutcome::StoppedEarly);
    }
}

}  // namespace
