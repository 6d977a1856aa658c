// SPDX-License-Identifier: GPL-3.0-or-later
// Bundles without a focus get a clear answer, never a NaN or an infinity.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "focus_bench.h"
#include "scene/lens.h"
#include "scene/plate.h"

namespace {

bool Finite(HReal v) { return std::isfinite(v); }

void ExpectFinite(const std::optional<HReal>& v) {
    if (v) {
        EXPECT_TRUE(Finite(*v));
    }
}

template <typename Point>
void ExpectFinite(const std::optional<Point>& p) {
    if (p) {
        EXPECT_TRUE(Finite(p->X) && Finite(p->Y) && Finite(p->along));
    }
}

void ExpectAllFinite(const BundleFocus& f) {
    for (const ColorFocus& c : f.colors) {
        if (c.axis) {
            EXPECT_TRUE(Finite(c.axis->X) && Finite(c.axis->Y) && Finite(c.axis->DX) &&
                        Finite(c.axis->DY));
        }
        for (const PairCrossing& p : c.crossings)
            EXPECT_TRUE(Finite(p.point.X) && Finite(p.point.Y) && Finite(p.point.along));
        ExpectFinite(c.paraxial);
        ExpectFinite(c.outer);
        ExpectFinite(c.marginal);
        ExpectFinite(c.marginalAberration);
        ExpectFinite(c.principalPlane);
        ExpectFinite(c.sphericalAberration);
        ExpectFinite(c.nearest);
        ExpectFinite(c.farthest);
        ExpectFinite(c.focalLength);
    }
    if (f.chromatic) {
        EXPECT_TRUE(Finite(f.chromatic->difference));
        for (const ChromaticPosition& p : f.chromatic->positions) EXPECT_TRUE(Finite(p.along));
    }
}

// What a colour without a paraxial focus must not claim.
void ExpectNoFocus(const ColorFocus& c) {
    EXPECT_FALSE(c.paraxial);
    EXPECT_FALSE(c.outer);
    EXPECT_FALSE(c.sphericalAberration);
    EXPECT_FALSE(c.marginal);
    EXPECT_FALSE(c.principalPlane);
    EXPECT_FALSE(c.focalLength);
}

struct SceneCase {
    const char* name;
    std::function<void(TLumoApp&)> build;
    PRayParm rays;
    FocusStatus status;
    int freeRays;
};

class DegenerateSceneTest : public ::testing::TestWithParam<SceneCase> {};

TEST_P(DegenerateSceneTest, ClearAnswer) {
    const SceneCase c = GetParam();
    TLumoApp root(nullptr);
    c.build(root);
    const BundleFocus f = FocusOf(root, c.rays);
    ASSERT_EQ(f.colors.size(), 1u);
    const ColorFocus& col = f.colors[0];
    EXPECT_EQ(col.status, c.status);
    EXPECT_EQ(col.freeRays, c.freeRays);
    if (c.status != FocusStatus::Found) ExpectNoFocus(col);
    EXPECT_FALSE(f.chromatic);
    ExpectAllFinite(f);
}

void ExampleLens(TLumoApp& root) {
    root.Insert(
        std::make_unique<TLens>(&root, PLensBuf{250, -250, 60, 220, 2, 1, 1}, PCoord{400, 400, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, DegenerateSceneTest,
    ::testing::Values(
        SceneCase{"one_ray", ExampleLens, ParallelBundle(40, 400, 0, 0, 25),
                  FocusStatus::TooFewRays, 1},
        SceneCase{"empty_scene", [](TLumoApp&) {}, ParallelBundle(40, 400, 0, 8, 25),
                  FocusStatus::NoFreeRays, 0},
        SceneCase{"absorbing_lens",
                  [](TLumoApp& root) {
                      root.Insert(std::make_unique<TLens>(
                          &root, PLensBuf{250, -250, 60, 220, 2, type_End, type_End},
                          PCoord{400, 400, 0}));
                  },
                  ParallelBundle(40, 400, 0, 8, 25), FocusStatus::NoFreeRays, 0},
        // A turned plate shifts every ray and keeps its direction: parallel to rounding.
        SceneCase{"turned_plate",
                  [](TLumoApp& root) {
                      const P4Angle plate{-80, -200, 1, 80, -200, 1, 80, 200, 1, -80, 200, 1, 3};
                      root.Insert(std::make_unique<TPlate>(&root, plate, PCoord{600, 400, 40}));
                  },
                  ParallelBundle(60, 400, 0, 2, 40), FocusStatus::NoCrossing, 3},
        // The rays beyond the clear diameter pass beside the lens and are left out.
        SceneCase{"outer_rays_missed", ExampleLens, ParallelBundle(40, 400, 0, 8, 40),
                  FocusStatus::Found, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FocusTest, NoColourSwitchedOn) {
    TLumoApp root(nullptr);
    ExampleLens(root);
    const BundleFocus f = FocusOf(root, ParallelBundle(40, 400, 0, 8, 25, {}));
    EXPECT_TRUE(f.colors.empty());
    EXPECT_FALSE(f.parallel);
    EXPECT_FALSE(f.chromatic);
}

TEST(FocusTest, FanIsNotParallel) {
    TLumoApp root(nullptr);
    ExampleLens(root);
    PRayParm rp = ParallelBundle(40, 400, 0, 4, 0);
    rp.StepAl = 1;  // a fan from one point: it focuses, but has no principal plane
    const BundleFocus f = FocusOf(root, rp);
    EXPECT_FALSE(f.parallel);
    ASSERT_EQ(f.colors.size(), 1u);
    EXPECT_EQ(f.colors[0].status, FocusStatus::Found);
    EXPECT_FALSE(f.colors[0].principalPlane);
    EXPECT_FALSE(f.colors[0].focalLength);
}

// Rays made by hand: index, colour, end, where it left and its direction.
FocusRay Made(int index, int color, RayEnd end, HReal x, HReal y, HReal v, HReal u) {
    FocusRay r;
    r.index = index;
    r.color = color;
    r.end = end;
    r.start.X = -100, r.start.Y = y, r.start.V = 10, r.start.U = 0;
    r.last.X = x, r.last.Y = y, r.last.V = v, r.last.U = u;
    return r;
}

// A free ray of height y converging on (100, 0).
FocusRay Converging(int index, HReal y, int color = 1) {
    return Made(index, color, RayEnd::Free, 0, y, 100, -y);
}

struct MadeCase {
    const char* name;
    std::vector<FocusRay> rays;
    std::vector<FocusStatus> statuses;  // by colour number
};

class MadeRaysTest : public ::testing::TestWithParam<MadeCase> {};

TEST_P(MadeRaysTest, ClearAnswer) {
    const MadeCase c = GetParam();
    const BundleFocus f = AnalyseFocus(c.rays);
    ASSERT_EQ(f.colors.size(), c.statuses.size());
    for (std::size_t k = 0; k < f.colors.size(); ++k) {
        EXPECT_EQ(f.colors[k].status, c.statuses[k]) << "colour " << f.colors[k].color;
        if (c.statuses[k] != FocusStatus::Found) ExpectNoFocus(f.colors[k]);
    }
    ExpectAllFinite(f);
}

INSTANTIATE_TEST_SUITE_P(
    Rays, MadeRaysTest,
    ::testing::Values(
        MadeCase{"pass_limit",
                 {Made(-1, 1, RayEnd::Limit, 0, -1, 1, 0), Made(0, 1, RayEnd::Limit, 0, 0, 1, 0),
                  Made(1, 1, RayEnd::Limit, 0, 1, 1, 0)},
                 {FocusStatus::NoFreeRays}},
        MadeCase{"no_direction",
                 {Made(0, 1, RayEnd::Free, 0, 0, 0, 0), Made(1, 1, RayEnd::Free, 0, 1, 0, 0)},
                 {FocusStatus::NoFreeRays}},
        MadeCase{"no_neighbours",
                 {Converging(-2, -2), Converging(0, 0), Converging(2, 2)},
                 {FocusStatus::TooFewRays}},
        MadeCase{"middle_pair_back_to_back",
                 {Made(-1, 1, RayEnd::Free, 0, -1, 1, 0), Made(1, 1, RayEnd::Free, 0, 1, -1, 0)},
                 {FocusStatus::NoAxis}},
        // Crossings that would lie beyond the reals: none is had.
        MadeCase{"crossing_beyond_the_reals",
                 {Made(0, 1, RayEnd::Free, 0, 0, 1, 0),
                  Made(1, 1, RayEnd::Free, 0, 1e4925L, 1, -1e-10L)},
                 {FocusStatus::NoCrossing}},
        MadeCase{"rays_too_far_apart",
                 {Made(0, 1, RayEnd::Free, -1.1e4932L, 0, 1, 0),
                  Made(1, 1, RayEnd::Free, 1e4931L, 1e4931L, 1, -1)},
                 {FocusStatus::NoCrossing}},
        // Far out, yet within the reals: a focus.
        MadeCase{"far_but_finite",
                 {Made(0, 1, RayEnd::Free, -1e4931L, 0, 1, 0),
                  Made(1, 1, RayEnd::Free, 1e4931L, 1e4931L, 1, -1)},
                 {FocusStatus::Found}},
        MadeCase{"one_colour_stopped",
                 {Converging(-1, -1, 1), Made(-1, 2, RayEnd::Stopped, 0, -1, 1, 0),
                  Converging(0, 0, 1), Made(0, 2, RayEnd::Stopped, 0, 0, 1, 0), Converging(1, 1, 1),
                  Made(1, 2, RayEnd::Stopped, 0, 1, 1, 0)},
                 {FocusStatus::Found, FocusStatus::NoFreeRays}}),
    [](const auto& info) { return std::string(info.param.name); });

// Without ray 0 the middle pair makes the axis, and the pairs next to it the paraxial focus.
TEST(FocusTest, AxisFromTheMiddlePair) {
    const BundleFocus f =
        AnalyseFocus({Converging(-3, -3), Converging(-2, -2),
                      Made(0, 1, RayEnd::Stopped, 0, 0, 1, 0), Converging(2, 2), Converging(3, 3)});
    ASSERT_EQ(f.colors.size(), 1u);
    const ColorFocus& c = f.colors[0];
    ASSERT_EQ(c.status, FocusStatus::Found);
    ASSERT_TRUE(c.axis);
    EXPECT_TRUE(c.axis->middlePair);
    EXPECT_EQ(c.axis->X, 0);
    EXPECT_EQ(c.axis->Y, 0);
    EXPECT_NEAR(static_cast<double>(c.axis->DX), 1, 1e-18);
    EXPECT_NEAR(static_cast<double>(c.paraxial->X), 100, 1e-15);
    EXPECT_NEAR(static_cast<double>(c.paraxial->Y), 0, 1e-15);
    EXPECT_NEAR(static_cast<double>(c.paraxial->along), 100, 1e-15);
    EXPECT_TRUE(c.paraxial->real);
    EXPECT_FALSE(c.sphericalAberration);  // both pairs are of one rank
    EXPECT_EQ(c.crossings.size(), 2u);
    // Every ray started along +x: a parallel bundle, with its principal plane at x = 0.
    ASSERT_TRUE(f.parallel);
    ASSERT_TRUE(c.focalLength);
    EXPECT_NEAR(static_cast<double>(*c.focalLength), 100, 1e-15);
}

// A crossing is real only where both rays of the pair reach it going forward; where either
// meets the other only along its backward extension the point is virtual. A focus is real
// only if every crossing it is the mean of is.
struct RealCase {
    const char* name;
    std::vector<FocusRay> rays;
    std::vector<bool> crossingsReal;  // by increasing lower index
    bool paraxialReal;
};

void PrintTo(const RealCase& c, std::ostream* os) { *os << c.name; }

class RealFocusTest : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealFocusTest, BothRaysMustReachTheCrossing) {
    const RealCase& c = GetParam();
    const BundleFocus f = AnalyseFocus(c.rays);
    ASSERT_EQ(f.colors.size(), 1u);
    const ColorFocus& col = f.colors[0];
    ASSERT_EQ(col.status, FocusStatus::Found);
    ASSERT_EQ(col.crossings.size(), c.crossingsReal.size());
    for (std::size_t k = 0; k < col.crossings.size(); ++k) {
        EXPECT_NEAR(static_cast<double>(col.crossings[k].point.X), 100, 1e-12) << k;
        EXPECT_EQ(col.crossings[k].point.real, c.crossingsReal[k]) << k;
    }
    ASSERT_TRUE(col.paraxial);
    EXPECT_EQ(col.paraxial->real, c.paraxialReal);
}

// Ray 0 runs along the axis; ray 1 meets it at (100, 0), forward or backward, as the points
// where the two leave put the crossing ahead of or behind each.
INSTANTIATE_TEST_SUITE_P(
    Rays, RealFocusTest,
    ::testing::Values(
        RealCase{"both_reach_it",
                 {Made(0, 1, RayEnd::Free, 0, 0, 1, 0), Made(1, 1, RayEnd::Free, 0, 1, 100, -1)},
                 {true},
                 true},
        RealCase{"only_the_axis_ray_reaches_it",
                 {Made(0, 1, RayEnd::Free, 0, 0, 1, 0), Made(1, 1, RayEnd::Free, 200, 1, 100, 1)},
                 {false},
                 false},
        RealCase{"only_the_outer_ray_reaches_it",
                 {Made(0, 1, RayEnd::Free, 200, 0, 1, 0), Made(1, 1, RayEnd::Free, 0, 1, 100, -1)},
                 {false},
                 false},
        RealCase{"neither_reaches_it",
                 {Made(0, 1, RayEnd::Free, 200, 0, 1, 0), Made(1, 1, RayEnd::Free, 200, 1, 100, 1)},
                 {false},
                 false},
        RealCase{"one_pair_of_the_rank_virtual",
                 {Converging(-1, -1), Made(0, 1, RayEnd::Free, 0, 0, 1, 0),
                  Made(1, 1, RayEnd::Free, 200, 1, 100, 1)},
                 {true, false},
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// The marginal focus is that of rays beyond the paraxial ones: with no ray farther out than
// the paraxial rays there is none, and with one on a single side it is that ray's.
struct MarginalCase {
    const char* name;
    std::vector<int> indices;  // rays converging on (100, 0)
    bool marginal;
};

void PrintTo(const MarginalCase& c, std::ostream* os) { *os << c.name; }

class MarginalFocusTest : public ::testing::TestWithParam<MarginalCase> {};

TEST_P(MarginalFocusTest, OnlyBeyondTheParaxialRays) {
    const MarginalCase& c = GetParam();
    std::vector<FocusRay> rays;
    for (const int index : c.indices) rays.push_back(Converging(index, index));
    const BundleFocus f = AnalyseFocus(rays);
    ASSERT_EQ(f.colors.size(), 1u);
    const ColorFocus& col = f.colors[0];
    ASSERT_EQ(col.status, FocusStatus::Found);
    EXPECT_EQ(col.marginal.has_value(), c.marginal);
    EXPECT_EQ(col.marginalAberration.has_value(), c.marginal);
    if (col.marginal) {
        EXPECT_NEAR(static_cast<double>(col.marginal->along), 100, 1e-12);
        EXPECT_TRUE(col.marginal->real);
        EXPECT_NEAR(static_cast<double>(*col.marginalAberration), 0, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Rays, MarginalFocusTest,
                         ::testing::Values(MarginalCase{"three_rays", {-1, 0, 1}, false},
                                           MarginalCase{"two_rays", {0, 1}, false},
                                           MarginalCase{
                                               "paraxial_pair_of_one_side", {-1, 0}, false},
                                           MarginalCase{"five_rays", {-2, -1, 0, 1, 2}, true},
                                           MarginalCase{"one_side_farther", {-1, 0, 1, 2}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
