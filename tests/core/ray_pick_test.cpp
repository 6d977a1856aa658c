// SPDX-License-Identifier: GPL-3.0-or-later
// Which kept ray a click means: the nearest drawn line within a few pixels, measured in
// pixels at every zoom and pan, along every drawn segment (the final one of a free ray
// included) and nowhere else.

#include "trace/ray_pick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Ray 0 from (100, 100) through a hit at (200, 100) that sends it to (200, 200), where it
// leaves free along +Y; ray 1 stopped at (300, 300) from (100, 300).
KeptBundle Bundle() {
    KeptBundle kept;
    RayPath free;
    free.index = 0, free.color = 1;
    free.start.X = 100, free.start.Y = 100;
    HitRecord a;
    a.x = 200, a.y = 100, a.leaveX = 200, a.leaveY = 100, a.component = 0, a.surface = 0;
    HitRecord b = a;
    b.x = 200, b.y = 200, b.leaveX = 200, b.leaveY = 200;
    free.hits = {a, b};
    free.end = RayEnd::Free;
    free.last.X = 200, free.last.Y = 200, free.last.V = 0, free.last.U = 640;
    kept.Add(free);
    RayPath stopped;
    stopped.index = 1, stopped.color = 1;
    stopped.start.X = 100, stopped.start.Y = 300;
    HitRecord c = a;
    c.x = 300, c.y = 300, c.leaveX = 300, c.leaveY = 300, c.event = HitEvent::Absorbed;
    stopped.hits = {c};
    stopped.end = RayEnd::Stopped;
    stopped.last.X = 300, stopped.last.Y = 300;
    kept.Add(stopped);
    return kept;
}

struct PickCase {
    const char* name;
    double x, y;    // a scene point on or near a line
    double dx, dy;  // an offset from it in pixels
    int expected;   // the ray, or -1
};

class RayPickTest : public ::testing::TestWithParam<std::tuple<int, PickCase>> {};

TEST_P(RayPickTest, NearestLineInPixels) {
    const auto& [notches, c] = GetParam();
    ViewTransform view;
    view.ZoomAbout(400, 300, notches);
    HReal px, py;
    view.ToPixels(c.x, c.y, px, py);
    const auto picked = PickRay(Bundle(), view, 1, 1, static_cast<double>(px) + c.dx,
                                static_cast<double>(py) + c.dy);
    if (c.expected < 0) {
        EXPECT_FALSE(picked) << c.name;
    } else {
        ASSERT_TRUE(picked) << c.name;
        EXPECT_EQ(*picked, static_cast<std::size_t>(c.expected)) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, RayPickTest,
    ::testing::Combine(
        ::testing::Values(-12, -4, 0, 4, 12),
        ::testing::Values(PickCase{"on the first segment", 150, 100, 0, 3, 0},
                          PickCase{"too far from the first segment", 150, 100, 0, 6, -1},
                          PickCase{"on the segment inside", 200, 150, -3, 0, 0},
                          PickCase{"on the free ray's last segment", 200, 500, 2, 0, 0},
                          PickCase{"beyond the free ray's end", 200, 840, 0, 8, -1},
                          PickCase{"on the stopped ray", 250, 300, 0, -3, 1},
                          PickCase{"past where the stopped ray ended", 300, 300, 6, 0, -1})));

TEST(RayPickTest, TheNearerOfTwoAtTheRootsScales) {
    KeptBundle kept;
    for (int i = 0; i < 2; ++i) {
        RayPath p;
        p.index = i;
        p.start.X = 0, p.start.Y = 10 + 4 * i;
        p.end = RayEnd::Missed;
        p.last = p.start;
        p.last.V = 600;
        kept.Add(p);
    }
    const ViewTransform view;
    EXPECT_EQ(PickRay(kept, view, 1, 1, 50, 11), std::optional<std::size_t>(0));
    EXPECT_EQ(PickRay(kept, view, 1, 1, 50, 13), std::optional<std::size_t>(1));
    EXPECT_FALSE(PickRay(KeptBundle(), view, 1, 1, 50, 11));
    // The root's scales come before the view, as it draws: the rays lie at 20 and 28 pixels.
    EXPECT_EQ(PickRay(kept, view, 2, 2, 100, 21), std::optional<std::size_t>(0));
    EXPECT_EQ(PickRay(kept, view, 2, 2, 100, 27), std::optional<std::size_t>(1));
    EXPECT_FALSE(PickRay(kept, view, 2, 2, 100, 12));
}

// Rays of one index in several colours lie on one line where nothing bends them apart; the
// colour drawn last lies on top and is the one a click there means. So is the later of two
// lines as near as each other.
TEST(RayPickTest, ATieGoesToTheRayDrawnOnTop) {
    struct TieCase {
        const char* name;
        HReal secondY;  // the first ray runs along y = 10
        double clickY;
        std::vector<int> zooms;  // two lines apart are as near only where the view is exact
    };
    const TieCase cases[] = {{"one line in two colours", 10, 10, {-4, 0, 4}},
                             {"one line, clicked beside it", 10, 12, {-4, 0, 4}},
                             {"two lines as near", 14, 12, {0}}};
    for (const TieCase& c : cases) {
        KeptBundle kept;
        for (int color = 1; color <= 2; ++color) {
            RayPath p;
            p.index = 0, p.color = color;
            p.start.X = 0, p.start.Y = color == 1 ? 10 : c.secondY;
            p.end = RayEnd::Missed;
            p.last = p.start;
            p.last.V = 600;
            kept.Add(p);
        }
        for (const int notches : c.zooms) {
            ViewTransform view;
            view.ZoomAbout(50, 12, notches);
            HReal px, py;
            view.ToPixels(50, c.clickY, px, py);
            EXPECT_EQ(PickRay(kept, view, 1, 1, static_cast<double>(px), static_cast<double>(py)),
                      std::optional<std::size_t>(1))
                << c.name << ", zoom " << notches;
        }
    }
}

TEST(RayPickTest, SegmentDistance) {
    EXPECT_DOUBLE_EQ(SegmentDistance(5, 3, 0, 0, 10, 0), 3);
    EXPECT_DOUBLE_EQ(SegmentDistance(13, 4, 0, 0, 10, 0), 5) << "past the end: to the end";
    EXPECT_DOUBLE_EQ(SegmentDistance(3, 4, 0, 0, 0, 0), 5) << "a segment of no length";
    EXPECT_TRUE(std::isinf(SegmentDistance(0, 0, NAN, 0, 1, 1)));
}

}  // namespace
