// SPDX-License-Identifier: GPL-3.0-or-later
// The window's view: the conversions both ways, zooming about a point, the limits, and fits
// of boxes from nothing to the edge of the reals.

#include "scene/view_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

bool Finite(const ViewTransform& v) {
    return std::isfinite(v.Zoom()) && std::isfinite(v.PanX()) && std::isfinite(v.PanY()) &&
           v.Zoom() >= ViewTransform::kMinZoom && v.Zoom() <= ViewTransform::kMaxZoom;
}

struct ViewCase {
    const char* name;
    int steps;  // notches in about (pivotX, pivotY)
    HReal pivotX, pivotY;
    HReal panX, panY;
};

class ViewRoundTrip : public ::testing::TestWithParam<ViewCase> {};

// A pixel's scene point goes back to the same pixel, and a zoom about a pixel keeps the scene
// point under it to within the pan's rounding to whole pixels.
TEST_P(ViewRoundTrip, PixelToSceneAndBack) {
    const ViewCase& c = GetParam();
    ViewTransform v;
    HReal beforeX, beforeY;
    v.ToScene(c.pivotX, c.pivotY, beforeX, beforeY);
    v.ZoomAbout(c.pivotX, c.pivotY, c.steps);
    HReal afterX, afterY;
    v.ToScene(c.pivotX, c.pivotY, afterX, afterY);
    EXPECT_LE(std::fabs(afterX - beforeX) * v.Zoom(), 0.5L);
    EXPECT_LE(std::fabs(afterY - beforeY) * v.Zoom(), 0.5L);
    v.PanBy(c.panX, c.panY);
    for (HReal px : {-3000.0L, 0.0L, 1.0L, 799.0L, 1e7L}) {
        HReal x, y, backX, backY;
        v.ToScene(px, px / 3, x, y);
        v.ToPixels(x, y, backX, backY);
        EXPECT_NEAR(static_cast<double>(backX), static_cast<double>(px),
                    1e-9 * (1 + std::fabs(px)));
        EXPECT_NEAR(static_cast<double>(backY), static_cast<double>(px / 3),
                    1e-9 * (1 + std::fabs(px)));
    }
}

INSTANTIATE_TEST_SUITE_P(Views, ViewRoundTrip,
                         ::testing::Values(ViewCase{"identity", 0, 0, 0, 0, 0},
                                           ViewCase{"in_three", 3, 400, 300, 17, -5},
                                           ViewCase{"out_eleven", -11, 1, 999, -250, 4000},
                                           ViewCase{"in_to_the_limit", 1000, 640, 400, 0, 0},
                                           ViewCase{"out_to_the_limit", -1000, 640, 400, 1e9L,
                                                    -1e9L}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ViewTransformTest, StepsBackLandOnOneExactly) {
    ViewTransform v;
    for (int steps : {1, 2, 5, 13}) {
        ASSERT_TRUE(v.ZoomAbout(123, 45, steps));
        ASSERT_TRUE(v.ZoomAbout(123, 45, -steps));
        EXPECT_EQ(v.Zoom(), 1) << steps;
        ASSERT_TRUE(v.ZoomAbout(7, 8, -steps));
        ASSERT_TRUE(v.ZoomAbout(7, 8, steps));
        EXPECT_EQ(v.Zoom(), 1) << steps;
    }
    // Zooming about other points leaves a pan; a reset takes it away too.
    EXPECT_TRUE(v.Reset());
    EXPECT_TRUE(v.Identity());
    EXPECT_FALSE(v.Reset());
}

TEST(ViewTransformTest, LimitsHoldWhateverIsAsked) {
    ViewTransform v;
    v.ZoomAbout(0, 0, 100000);
    EXPECT_EQ(v.Zoom(), ViewTransform::kMaxZoom);
    EXPECT_FALSE(v.ZoomAbout(0, 0, 1));
    v.ZoomAbout(0, 0, -100000);
    EXPECT_EQ(v.Zoom(), ViewTransform::kMinZoom);
    EXPECT_FALSE(v.ZoomAbout(0, 0, -1));
    const HReal inf = std::numeric_limits<HReal>::infinity();
    const HReal nan = std::numeric_limits<HReal>::quiet_NaN();
    const ViewTransform before = v;
    EXPECT_FALSE(v.PanBy(inf, 0));
    EXPECT_FALSE(v.PanBy(0, nan));
    EXPECT_FALSE(v.ZoomAbout(nan, 0, 1));
    EXPECT_EQ(v.PanX(), before.PanX());
    EXPECT_TRUE(v.PanBy(1e300L, -1e300L));
    EXPECT_EQ(v.PanX(), ViewTransform::kMaxPan);
    EXPECT_EQ(v.PanY(), -ViewTransform::kMaxPan);
    EXPECT_TRUE(Finite(v));
}

struct FitCase {
    const char* name;
    HReal minX, minY, maxX, maxY;
};

class ViewFit : public ::testing::TestWithParam<FitCase> {};

// A fitted box lies within the surface, and its centre at the surface's centre, unless the
// zoom or the pan reached a limit; the view stays finite in every case.
TEST_P(ViewFit, BoxComesIntoSight) {
    const FitCase& c = GetParam();
    const HReal w = 1600, h = 1000;
    ViewTransform v;
    v.Fit(c.minX, c.minY, c.maxX, c.maxY, w, h);
    ASSERT_TRUE(Finite(v));
    if (v.Zoom() == ViewTransform::kMinZoom || std::fabs(v.PanX()) == ViewTransform::kMaxPan ||
        std::fabs(v.PanY()) == ViewTransform::kMaxPan)
        return;
    HReal x0, y0, x1, y1;
    v.ToPixels(c.minX, c.minY, x0, y0);
    v.ToPixels(c.maxX, c.maxY, x1, y1);
    EXPECT_GE(x0, 0);
    EXPECT_GE(y0, 0);
    EXPECT_LE(x1, w);
    EXPECT_LE(y1, h);
    EXPECT_NEAR(static_cast<double>((x0 + x1) / 2), w / 2, 1);
    EXPECT_NEAR(static_cast<double>((y0 + y1) / 2), h / 2, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ViewFit,
    ::testing::Values(FitCase{"lens_at_ten_thousand", 0, 0, 10020, 120},
                      FitCase{"small_lens", 300, 300, 320, 420}, FitCase{"one_point", 5, 5, 5, 5},
                      FitCase{"far_negative", -1e7L, -3e6L, -9.9e6L, -2.9e6L},
                      FitCase{"edge_of_the_reals", -1e4000L, -1e4000L, 1e4000L, 1e4000L},
                      FitCase{"far_and_tiny", 1e14L, 1e14L, 1e14L + 1, 1e14L + 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ViewTransformTest, FitRefusesWhatIsNoBox) {
    ViewTransform v;
    const HReal nan = std::numeric_limits<HReal>::quiet_NaN();
    EXPECT_FALSE(v.Fit(10, 0, 0, 10, 800, 600));  // turned inside out
    EXPECT_FALSE(v.Fit(nan, 0, 10, 10, 800, 600));
    EXPECT_FALSE(v.Fit(0, 0, 10, 10, 0, 600));  // no surface to fit into
    EXPECT_TRUE(v.Identity());
}

}  // namespace
