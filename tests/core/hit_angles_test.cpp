// SPDX-License-Identifier: GPL-3.0-or-later
// The angles read at a hit: against Snell's law and the law of reflection on every hit of a
// traced scene, against a refraction worked out by hand, and absent (never NaN) where a
// record gives no angle.

#include "trace/hit_angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "random_scene.h"
#include "trace/bundle_trace.h"

namespace {

constexpr double kRad = std::numbers::pi / 180;

double Sin(double degrees) { return std::sin(degrees * kRad); }

// A ray arriving at `incidence` degrees on a surface with normal (0, -1), going on at
// `outgoing` degrees (through the surface, or back when `back`).
HitRecord Hit(double incidence, double outgoing, double n1, double n2, HitEvent event) {
    HitRecord h;
    h.inV = Sin(incidence), h.inU = std::cos(incidence * kRad);
    const bool back = event == HitEvent::Reflected || event == HitEvent::TotallyReflected;
    h.outV = Sin(outgoing), h.outU = (back ? -1 : 1) * std::cos(outgoing * kRad);
    h.normalV = 0, h.normalU = -1;
    h.n1 = n1, h.n2 = n2;
    h.event = event;
    return h;
}

struct Case {
    double incidence, n1, n2;
    HitEvent event;
    double outgoing;                 // by hand
    std::optional<double> critical;  // by hand
};

class HandCaseTest : public ::testing::TestWithParam<Case> {};

TEST_P(HandCaseTest, AnglesAsWorkedOut) {
    const Case& c = GetParam();
    const HitAngles a = AnglesOf(Hit(c.incidence, c.outgoing, c.n1, c.n2, c.event));
    ASSERT_TRUE(a.incidence);
    EXPECT_NEAR(*a.incidence, c.incidence, 1e-12);
    if (c.event == HitEvent::Absorbed) {
        EXPECT_FALSE(a.outgoing);
    } else {
        ASSERT_TRUE(a.outgoing);
        EXPECT_NEAR(*a.outgoing, c.outgoing, 1e-12);
    }
    ASSERT_EQ(a.critical.has_value(), c.critical.has_value());
    if (c.critical) {
        EXPECT_NEAR(*a.critical, *c.critical, 1e-12);
    }
}

// Air into crown glass at 30°: sin θ₂ = 0.5 / 1.5, θ₂ = 19.4712°; out of it at 19.4712°
// back to 30°, with the critical angle arcsin(1 / 1.5) = 41.8103°; at 60° inside it the ray
// turns back; a mirror reflects at the angle it met, with no critical angle whatever the
// indices say; between two glasses of one index the ray goes straight on, and no angle is
// critical there.
INSTANTIATE_TEST_SUITE_P(
    Hits, HandCaseTest,
    ::testing::Values(Case{30, 1, 1.5, HitEvent::Refracted, std::asin(0.5 / 1.5) / kRad,
                           std::nullopt},
                      Case{std::asin(0.5 / 1.5) / kRad, 1.5, 1, HitEvent::Refracted, 30,
                           std::asin(1 / 1.5) / kRad},
                      Case{60, 1.5, 1, HitEvent::TotallyReflected, 60, std::asin(1 / 1.5) / kRad},
                      Case{45, 1.6, 1, HitEvent::Reflected, 45, std::nullopt},
                      Case{0, 1, 1.5, HitEvent::Refracted, 0, std::nullopt},
                      Case{35, 1.5, 1.5, HitEvent::Refracted, 35, std::nullopt},
                      Case{35, 1, 1, HitEvent::Refracted, 35, std::nullopt},
                      Case{20, 1, 1.5, HitEvent::Absorbed, 0, std::nullopt}));

TEST(HitAnglesTest, GrazingIsNinetyAndDegenerateIsAbsent) {
    HitRecord grazing = Hit(90, 90, 1, 1.5, HitEvent::Refracted);
    grazing.inU = 0;  // exactly along the surface
    ASSERT_TRUE(AnglesOf(grazing).incidence);
    EXPECT_EQ(*AnglesOf(grazing).incidence, 90);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(AngleToNormal(0, 0, 0, -1)) << "a direction without length";
    EXPECT_FALSE(AngleToNormal(1, 0, 0, 0)) << "a normal without length";
    EXPECT_FALSE(AngleToNormal(nan, 1, 0, -1));
    EXPECT_FALSE(AngleToNormal(1, 1, inf, -1));
    HitRecord unknown = Hit(30, 20, 1.5, 1, HitEvent::Refracted);
    unknown.n1 = nan;
    EXPECT_FALSE(AnglesOf(unknown).critical);
}

// Every hit of a traced scene: the readings obey n₁ sin θ₁ = n₂ sin θ₂ at a refraction, come
// out equal at a reflection, and a total reflection lies beyond the critical angle that a
// refraction out of the same glass stays within.
TEST(HitAnglesTest, LawsOnATracedScene) {
    const auto root = random_scene::Scene(nullptr, 7);
    int refracted = 0, reflected = 0, total = 0, outOfGlass = 0;
    BundleTraceOptions options;
    ASSERT_TRUE(TraceBundle(*root, SceneLight(random_scene::Bundle()), options, [&](RayPath& p) {
        for (const HitRecord& h : p.hits) {
            const HitAngles a = AnglesOf(h);
            if (h.event == HitEvent::Absorbed) {
                EXPECT_FALSE(a.outgoing);
                continue;
            }
            EXPECT_TRUE(a.incidence && a.outgoing);
            if (!a.incidence || !a.outgoing) continue;
            const double n1 = static_cast<double>(h.n1), n2 = static_cast<double>(h.n2);
            EXPECT_GE(*a.incidence, 0);
            EXPECT_LE(*a.incidence, 90);
            switch (h.event) {
                case HitEvent::Refracted:
                    ++refracted;
                    EXPECT_NEAR(n1 * Sin(*a.incidence), n2 * Sin(*a.outgoing), 1e-9);
                    if (n1 > n2) {
                        ++outOfGlass;
                        EXPECT_TRUE(a.critical);
                        if (a.critical) {
                            EXPECT_LE(*a.incidence, *a.critical + 1e-9);
                        }
                    } else {
                        EXPECT_FALSE(a.critical);
                    }
                    break;
                case HitEvent::TotallyReflected:
                    ++total;
                    EXPECT_TRUE(a.critical);
                    if (a.critical) {
                        EXPECT_GT(*a.incidence, *a.critical);
                    }
                    [[fallthrough]];
                case HitEvent::Reflected:
                    ++reflected;
                    EXPECT_NEAR(*a.incidence, *a.outgoing, 1e-9);
                    break;
                case HitEvent::Absorbed:
                    break;
            }
        }
        return true;
    }));
    // The scene reaches every case the readings tell apart.
    EXPECT_GT(refracted, 0);
    EXPECT_GT(outOfGlass, 0);
    EXPECT_GT(reflected, 0);
    EXPECT_GT(total, 0);
}

}  // namespace
