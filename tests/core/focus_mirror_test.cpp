// SPDX-License-Identifier: GPL-3.0-or-later
// The focus of spherical mirrors against the textbook: R/2 in the paraxial limit, and exactly
// where the reflected ray of a given height crosses the axis.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "focus_bench.h"
#include "scene/lens.h"

namespace {

struct MirrorCase {
    const char* name;
    HReal Rad, Al;  // as the mirror dialog takes them
    PCoord place;
    HReal approach;    // direction of the bundle, degrees
    HReal faceRadius;  // the radius of the face the bundle meets
    HReal vertex;      // its vertex's distance from the mirror's origin along its axis
    int curve;         // +1 concave, -1 convex
};

class MirrorFocusTest : public ::testing::TestWithParam<MirrorCase> {};

TEST_P(MirrorFocusTest, FocusAtHalfTheRadius) {
    const MirrorCase c = GetParam();
    TLumoApp root(nullptr);
    root.Insert(std::make_unique<TSferMirror>(&root, c.Rad, c.Al, c.place));
    const HReal vx = c.place.X + c.vertex * H_Cos(c.place.A);
    const HReal vy = c.place.Y + c.vertex * H_Sin(c.place.A);
    // Nine rays 0.25 apart: h/R below 3e-3, the paraxial focus to 1e-6 of R.
    const HReal h = 0.25L;
    const BundleFocus f =
        FocusOf(root, ParallelBundle(vx - 600 * H_Cos(c.approach), vy - 600 * H_Sin(c.approach),
                                     c.approach, 8, h, {3}));
    const ColorFocus* col = ColorOf(f, 3);
    ASSERT_NE(col, nullptr);
    ASSERT_EQ(col->status, FocusStatus::Found);
    ASSERT_TRUE(col->focalLength);
    const double R = static_cast<double>(c.faceRadius);

    // The axis leaves the vertex back towards the light.
    EXPECT_NEAR(static_cast<double>(col->axis->X), static_cast<double>(vx), 1e-9 * R);
    EXPECT_NEAR(static_cast<double>(col->axis->Y), static_cast<double>(vy), 1e-9 * R);
    EXPECT_NEAR(static_cast<double>(col->axis->DX), -static_cast<double>(H_Cos(c.approach)), 1e-12);
    EXPECT_NEAR(static_cast<double>(col->axis->DY), -static_cast<double>(H_Sin(c.approach)), 1e-12);

    // A ray at height y leaves the sphere along a line that crosses the axis R/(2 cos θ) from
    // the centre, sin θ = y/R: the paraxial pair (0, 1) crosses exactly there for y = h, the
    // outermost ray for y = 4h.
    const auto axial = [&](double y) {
        return c.curve * (R - R / (2 * std::cos(std::asin(y / R))));
    };
    const double paraxial = axial(static_cast<double>(h));
    const double marginal = axial(4 * static_cast<double>(h));
    EXPECT_NEAR(static_cast<double>(col->paraxial->along), paraxial, 1e-9 * R);
    EXPECT_EQ(col->paraxial->real, c.curve > 0);
    ASSERT_TRUE(col->marginal && col->marginalAberration);
    EXPECT_NEAR(static_cast<double>(col->marginal->along), marginal, 1e-9 * R);
    EXPECT_NEAR(static_cast<double>(*col->marginalAberration), marginal - paraxial, 1e-9 * R);
    EXPECT_NEAR(static_cast<double>(*col->focalLength), c.curve * R / 2, 1e-6 * R);
}

INSTANTIATE_TEST_SUITE_P(
    Mirrors, MirrorFocusTest,
    // A mirror of radius Rad is a shell from |Rad| to 1.1 |Rad|: a negative one has its inner,
    // concave face's vertex at its origin, a positive one its outer face's.
    ::testing::Values(MirrorCase{"concave_facing_left", -400, 50, {1000, 400, 0}, 0, 400, 0, 1},
                      MirrorCase{"concave_facing_right", 300, 60, {200, 400, 0}, 180, 300, 30, 1},
                      MirrorCase{"concave_turned", -400, 50, {600, 400, 30}, 30, 400, 0, 1},
                      MirrorCase{"convex", -400, 50, {200, 400, 0}, 180, 440, 40, -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
