// SPDX-License-Identifier: GPL-3.0-or-later
// What the screens catch: every ray that lands on a screen is counted once, where it lands and
// at its angle; the centroid and the RMS spot size are those of a hand computation; and the
// readout is the same for the paths as traced on any number of threads and as kept.
#include "trace/screen_readout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "foundation/geometry.h"
#include "scene/aperture.h"
#include "scene/flat_mirror.h"
#include "scene/scene_root.h"
#include "scene/screen.h"
#include "scene_builders.h"
#include "trace/bundle_trace.h"
#include "trace/kept_bundle.h"

namespace {

double D(HReal v) { return static_cast<double>(v); }

// A bundle of `count` + 1 parallel rays in the given colours, `step` apart across them.
PRayParm Bundle(HReal x, HReal y, HReal angle, std::uint16_t count, HReal stepY,
                std::initializer_list<int> colors) {
    PRayParm p;
    p.XBegRay = x, p.YBegRay = y, p.AlRay = angle, p.KolvoRays = count, p.StepY = stepY;
    for (const int c : colors) p.ColMas[c] = 1;
    return p;
}

// A screen 100 long turned 30°, its centre at (500, 300), and a fan of rays from one point:
// the rays whose line meets the segment land on it once, at the place along it that their
// line crosses, and the others are not counted.
TEST(ScreenReadout, EveryRayThatMeetsTheScreenLandsOnItOnce) {
    TLumoApp root(nullptr);
    const PCoord at{500, 300, 30};
    root.Insert(std::make_unique<TScreen>(&root, PScreen{100}, at));
    PRayParm fan = Bundle(100, 300, 0, 60, 0, {1, 4});
    fan.StepAl = 0.25L;
    const ScreenReadout readout = TraceScreens(root, SceneLight(fan), 1);
    ASSERT_EQ(readout.screens.size(), 1u);
    const ScreenReading& s = readout.screens[0];
    EXPECT_EQ(s.component, 0);
    EXPECT_EQ(s.length, 100);
    // Independently: where each ray's line crosses the screen's line, in the screen's frame.
    const HReal dx = -H_Sin(at.A), dy = H_Cos(at.A);  // along the screen
    std::vector<HReal> expected;
    for (int k = -30; k <= 30; ++k) {
        const HReal a = k * fan.StepAl, v = H_Cos(a), u = H_Sin(a);
        // (100, 300) + t (v, u) = (500, 300) + p (dx, dy)
        const HReal den = v * dy - u * dx;
        const HReal p = ((100 - 500) * u - (300 - 300) * v) / -den;
        if (std::fabs(p) <= 50) expected.push_back(p);
    }
    ASSERT_FALSE(expected.empty());
    ASSERT_LT(expected.size(), 61u) << "some rays pass the screen's ends";
    ASSERT_EQ(s.hits.size(), 2 * expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k)
        for (std::size_t c = 0; c < 2; ++c) {
            const ScreenHit& h = s.hits[2 * k + c];
            EXPECT_NEAR(D(h.position), D(expected[k]), 1e-12);
            EXPECT_LE(std::fabs(h.position), 50);
            EXPECT_EQ(h.color, c == 0 ? 1 : 4);
        }
}

// Rays that land at known places: the centroid is their mean and the RMS size the root of the
// mean square distance from it, as worked out by hand.
TEST(ScreenReadout, CentroidAndRmsAsWorkedOutByHand) {
    struct Case {
        const char* name;
        std::vector<HReal> positions;
        HReal centroid, rms;
    };
    const Case cases[] = {
        // (-30 - 20 - 10 + 0 + 10 + 20 + 30) / 7 = 0; (2·900 + 2·400 + 2·100) / 7 = 400.
        {"symmetric", {-30, -20, -10, 0, 10, 20, 30}, 0, 20},
        // (-40 + 10 + 25) / 3 = -5/3; the distances from it 115/3, 35/3 and 80/3, their mean
        // square (13225 + 1225 + 6400) / 27 = 6950 / 9.
        {"lopsided", {-40, 10, 25}, -5.0L / 3, std::sqrt(6950.0L / 9)},
        {"one ray", {12.5L}, 12.5L, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLumoApp root(nullptr);
        // Turned a quarter: the screen lies along x, its +y end towards -x.
        root.Insert(std::make_unique<TScreen>(&root, PScreen{100}, PCoord{0, 0, 90}));
        root.Settle();
        ScreenTally tally(root);
        BundleTraceOptions options;
        for (const HReal p : c.positions) {
            // A ray straight down onto the place -p on the x axis.
            PRayParm one = Bundle(-p, -200, 90, 0, 0, {3});
            TraceBundle(root, SceneLight(one), options, [&tally](RayPath& path) {
                tally.Take(path);
                return true;
            });
        }
        const ScreenReading s = tally.Result().screens.at(0);
        ASSERT_EQ(s.hits.size(), c.positions.size());
        for (std::size_t k = 0; k < s.hits.size(); ++k) {
            EXPECT_NEAR(D(s.hits[k].position), D(c.positions[k]), 1e-15);
            EXPECT_NEAR(D(s.hits[k].angle), 0, 1e-12) << "square on";
        }
        ASSERT_TRUE(s.centroid && s.rms);
        EXPECT_NEAR(D(*s.centroid), D(c.centroid), 1e-15);
        EXPECT_NEAR(D(*s.rms), D(c.rms), 1e-14);
    }
}

// The angle against the screen's normal, signed by the direction along the screen, whichever
// side the ray comes from; a screen no ray reaches has a count of 0 and no spot.
TEST(ScreenReadout, AngleToTheNormalAndAScreenLeftDark) {
    TLumoApp root(nullptr);
    root.Insert(std::make_unique<TScreen>(&root, PScreen{400}, PCoord{300, 0, 0}));
    root.Insert(std::make_unique<TScreen>(&root, PScreen{10}, PCoord{300, 1000, 0}));
    for (const HReal a : {0.0L, 25.0L, -30.0L, 180.0L, 200.0L}) {
        SCOPED_TRACE(D(a));
        const HReal from = std::fabs(a) > 90 ? 600 : 0;
        const ScreenReadout r = TraceScreens(root, SceneLight(Bundle(from, 0, a, 0, 0, {7})), 2);
        ASSERT_EQ(r.screens.size(), 2u);
        ASSERT_EQ(r.screens[1].hits.size(), 1u);
        const HReal along = std::fabs(a) > 90 ? -(a - 180) : a;
        EXPECT_NEAR(D(r.screens[1].hits[0].angle), D(along), 1e-12);
        EXPECT_EQ(r.screens[0].component, 0);
        EXPECT_TRUE(r.screens[0].hits.empty());
        EXPECT_FALSE(r.screens[0].centroid);
        EXPECT_FALSE(r.screens[0].rms);
    }
}

// The example's aperture and screen: the same readout on 1 and 4 threads and from the kept
// paths, which carry no directions; the histogram holds every hit once.
TEST(ScreenReadout, SameFromAnyThreadsAndFromTheKeptPaths) {
    TLumoApp root(nullptr);
    root.Insert(std::make_unique<TAperture>(&root, PAperture{300, 80}, PCoord{400, 400, 0}));
    root.Insert(std::make_unique<TFlatMirror>(&root, PFlatMirror{300, 1}, PCoord{600, 400, 20}));
    // The mirror sends the rays back up the screen, past the aperture's lower end.
    root.Insert(std::make_unique<TScreen>(&root, PScreen{300}, PCoord{300, 200, 90}));
    PRayParm beam = Bundle(100, 400, 0, 400, 0.5L, {1, 6});
    const SceneLight light(beam);
    const ScreenReadout one = TraceScreens(root, light, 1);
    const ScreenReadout four = TraceScreens(root, light, 4);
    KeptBundle kept;
    BundleTraceOptions options;
    TraceBundle(root, light, options, [&kept](RayPath& path) {
        kept.Add(path);
        return true;
    });
    ScreenTally fromKept(root);
    for (std::size_t i = 0; i < kept.RayCount(); ++i) fromKept.Take(kept.Path(i));
    const ScreenReadout again = fromKept.Result();
    ASSERT_EQ(one.screens.size(), 1u);
    EXPECT_EQ(one.screens[0].component, 0);
    // Of the 159 rays of each colour through the opening, the upper ones meet the aperture's
    // lower blade on their way back: 107 reach the screen.
    ASSERT_EQ(one.screens[0].hits.size(), 2u * 107);
    for (const ScreenReadout* other : {&four, &again}) {
        ASSERT_EQ(other->screens[0].hits.size(), one.screens[0].hits.size());
        for (std::size_t k = 0; k < one.screens[0].hits.size(); ++k) {
            EXPECT_EQ(other->screens[0].hits[k].position, one.screens[0].hits[k].position);
            EXPECT_EQ(other->screens[0].hits[k].color, one.screens[0].hits[k].color);
            EXPECT_EQ(other->screens[0].hits[k].angle, one.screens[0].hits[k].angle);
        }
        EXPECT_EQ(other->screens[0].centroid, one.screens[0].centroid);
        EXPECT_EQ(other->screens[0].rms, one.screens[0].rms);
    }
    int total = 0;
    for (const auto& bin : ScreenHistogram(one.screens[0], 20))
        for (const int c : bin) total += c;
    EXPECT_EQ(total, static_cast<int>(one.screens[0].hits.size()));
}

// Each hit in the part of the screen it landed in, the very ends in the end parts.
TEST(ScreenReadout, HistogramParts) {
    ScreenReading s;
    s.length = 100;
    s.hits = {{-50, 1, 0}, {-49.9L, 2, 0}, {-0.1L, 1, 0}, {0, 1, 0}, {0, 7, 0}, {50, 1, 0}};
    const auto bins = ScreenHistogram(s, 4);
    ASSERT_EQ(bins.size(), 4u);
    EXPECT_EQ(bins[0][0], 1);
    EXPECT_EQ(bins[0][1], 1);
    EXPECT_EQ(bins[1][0], 1);
    EXPECT_EQ(bins[2][0], 1);
    EXPECT_EQ(bins[2][6], 1);
    EXPECT_EQ(bins[3][0], 1);
    EXPECT_TRUE(ScreenHistogram(s, 0).empty());
}

}  // namespace
