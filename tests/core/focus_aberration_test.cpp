// SPDX-License-Identifier: GPL-3.0-or-later
// Aberrations against the textbook: the outer rays of a spherical lens or mirror focus nearer
// (negative longitudinal spherical aberration, growing as the square of the height), and a
// glass of normal dispersion focuses violet nearer than red.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "focus_bench.h"
#include "foundation/glass_table.h"
#include "scene/lens.h"

namespace {

constexpr HReal kAxisY = 400;

struct SphericalCase {
    const char* name;
    std::function<void(TLumoApp&)> build;
    HReal startX, angle;
    HReal step;  // of the narrow bundle; the wide one has four times the step
};

class SphericalAberrationTest : public ::testing::TestWithParam<SphericalCase> {};

TEST_P(SphericalAberrationTest, OuterRaysFocusNearer) {
    const SphericalCase c = GetParam();
    TLumoApp root(nullptr);
    c.build(root);
    const auto lsa = [&](HReal step) {
        const BundleFocus f = FocusOf(root, ParallelBundle(c.startX, kAxisY, c.angle, 8, step));
        const ColorFocus* col = ColorOf(f, 1);
        EXPECT_TRUE(col && col->status == FocusStatus::Found && col->sphericalAberration);
        if (!col || !col->sphericalAberration) return HReal(0);
        EXPECT_EQ(col->freeRays, 9);
        EXPECT_LT(col->outer->along, col->paraxial->along);
        // The outermost rays meet the axis nearer too, yet farther than the outer pairs cross.
        EXPECT_TRUE(col->marginalAberration && *col->marginalAberration < 0);
        EXPECT_TRUE(col->marginal && col->marginal->along > col->outer->along);
        // The crossings move monotonically towards the component as the rays leave the axis:
        // the paraxial ones are the farthest, the outer ones the nearest (both are the means of
        // two mirror-image pairs, equal but for rounding).
        const double tol = 1e-9 * std::fabs(static_cast<double>(col->paraxial->along));
        EXPECT_NEAR(static_cast<double>(*col->farthest), static_cast<double>(col->paraxial->along),
                    tol);
        EXPECT_NEAR(static_cast<double>(*col->nearest), static_cast<double>(col->outer->along),
                    tol);
        EXPECT_EQ(col->crossings.size(), 8u);
        return *col->sphericalAberration;
    };
    const HReal narrow = lsa(c.step);
    const HReal wide = lsa(4 * c.step);
    EXPECT_LT(narrow, 0);
    EXPECT_LT(wide, 0);
    // Third order: the aberration grows as the square of the height. The wide bundle reaches
    // a fifth of the radius or less, where the fifth order adds at most a few per cent.
    EXPECT_NEAR(static_cast<double>(wide / narrow), 16, 16 * 0.05);
}

INSTANTIATE_TEST_SUITE_P(
    Spherical, SphericalAberrationTest,
    ::testing::Values(SphericalCase{"biconvex_lens",
                                    [](TLumoApp& root) {
                                        root.Insert(std::make_unique<TLens>(
                                            &root, PLensBuf{250, -250, 60, 220, 2, 1, 1},
                                            PCoord{400, kAxisY, 0}));
                                    },
                                    40, 0, 3},
                      SphericalCase{"concave_mirror",
                                    [](TLumoApp& root) {
                                        root.Insert(std::make_unique<TSferMirror>(
                                            &root, -400, 50, PCoord{1000, kAxisY, 0}));
                                    },
                                    100, 0, 5},
                      SphericalCase{"ball_lens",
                                    [](TLumoApp& root) {
                                        root.Insert(std::make_unique<TLens>(
                                            &root, PLensBuf{50, -50, 100, 100, 2, 1, 1},
                                            PCoord{400, kAxisY, 0}));
                                    },
                                    100, 0, 0.5}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChromaticCase {
    const char* name;
    PIndOfRef glass;
    std::vector<int> colors;
    int sign;  // of the last colour's focus minus the first's
};

class ChromaticAberrationTest : public ::testing::TestWithParam<ChromaticCase> {};

TEST_P(ChromaticAberrationTest, EachColourAtItsOwnFocus) {
    const ChromaticCase c = GetParam();
    const HReal R1 = 1000, R2 = -1000, d = 2;
    TLumoApp root(nullptr);
    root.Insert(std::make_unique<TLens>(&root, PLensBuf{R1, R2, d, 40, c.glass, 1, 1},
                                        PCoord{500, kAxisY, 0}));
    const BundleFocus f = FocusOf(root, ParallelBundle(100, kAxisY, 0, 2, 0.05L, c.colors));
    ASSERT_TRUE(f.chromatic);
    const ChromaticFocus& ch = *f.chromatic;
    ASSERT_EQ(ch.positions.size(), c.colors.size());
    const int first = c.colors.front(), last = c.colors.back();
    EXPECT_EQ(ch.referenceColor, first);
    EXPECT_EQ(ch.fromColor, first);
    EXPECT_EQ(ch.toColor, last);
    // On the lens's axis every colour's central ray is the same line, from the rear vertex:
    // each focus lies at the back focal distance of the colour's own index.
    const auto bfd = [&](int color) {
        return ThickLens{GetIndOfRef(c.glass, static_cast<std::int16_t>(color)), R1, R2, d}.Bfd();
    };
    std::size_t k = 0;
    for (int color : c.colors) {
        EXPECT_EQ(ch.positions[k].color, color);
        EXPECT_NEAR(static_cast<double>(ch.positions[k].along), static_cast<double>(bfd(color)),
                    1e-6 * static_cast<double>(bfd(color)));
        ++k;
    }
    const double expected = static_cast<double>(bfd(last) - bfd(first));
    EXPECT_NEAR(static_cast<double>(ch.difference), expected,
                1e-6 * static_cast<double>(bfd(first)));
    EXPECT_EQ(ch.difference > 0 ? 1 : -1, c.sign);
}

INSTANTIATE_TEST_SUITE_P(
    Glasses, ChromaticAberrationTest,
    ::testing::Values(ChromaticCase{"glass2_red_to_violet", 2, {1, 2, 3, 4, 5, 6, 7}, -1},
                      ChromaticCase{"glass3_red_and_violet", 3, {1, 7}, -1},
                      // Glass 8 bends red more than orange: red focuses nearer.
                      ChromaticCase{"glass8_red_and_orange", 8, {1, 2}, +1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
