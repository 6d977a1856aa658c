// SPDX-License-Identifier: GPL-3.0-or-later
// The focus of lenses against the textbook: the thick-lens formula and its thin limit, the
// lensmaker's formula, with the index the glass table gives the ray's colour; the ball lens.

#include <gtest/gtest.h>

#include <memory>

#include "focus_bench.h"
#include "foundation/glass_table.h"
#include "scene/lens.h"

namespace {

// A bundle at height step from the axis is paraxial to (step/R)²: the third-order
// aberrations move a ray's focus by about that share of the focal length. The steps below
// keep it under 1e-8; 1e-6 leaves room and is still far below any lens error.
constexpr double kParaxial = 1e-6;

constexpr HReal kLensX = 500, kAxisY = 400;

struct LensCase {
    const char* name;
    HReal R1, R2, d, aperture;
    PIndOfRef glass;
    int color;
};

class ThinLensTest : public ::testing::TestWithParam<LensCase> {};

TEST_P(ThinLensTest, FocalLengthIsTheLensmakers) {
    const LensCase c = GetParam();
    TLumoApp root(nullptr);
    root.Insert(std::make_unique<TLens>(
        &root, PLensBuf{c.R1, c.R2, c.d, c.aperture, c.glass, type_Refraction, type_Refraction},
        PCoord{kLensX, kAxisY, 0}));
    const BundleFocus f = FocusOf(root, ParallelBundle(100, kAxisY, 0, 2, 0.05L, {c.color}));
    ASSERT_TRUE(f.parallel);
    const ColorFocus* col = ColorOf(f, c.color);
    ASSERT_NE(col, nullptr);
    ASSERT_EQ(col->status, FocusStatus::Found);
    ASSERT_TRUE(col->focalLength && col->principalPlane && col->paraxial);

    const ThickLens lens{GetIndOfRef(c.glass, static_cast<std::int16_t>(c.color)), c.R1, c.R2, c.d};
    const double efl = static_cast<double>(*col->focalLength);
    const double thick = static_cast<double>(lens.Efl());
    const double thin = static_cast<double>(lens.ThinEfl());
    EXPECT_NEAR(efl, thick, kParaxial * std::fabs(thick));
    // The thin-lens limit: within the share of the thickness term.
    EXPECT_NEAR(efl, thin,
                (1.1 * static_cast<double>(lens.ThicknessShare()) + kParaxial) * std::fabs(thin));
    // The axis starts at the rear vertex, so the focus lies the back focal distance along it,
    // behind the lens for a converging one and in front of it, virtual, for a diverging one.
    EXPECT_NEAR(static_cast<double>(col->paraxial->along), static_cast<double>(lens.Bfd()),
                kParaxial * std::fabs(thick));
    EXPECT_EQ(col->paraxial->real, lens.Efl() > 0);
    EXPECT_NEAR(static_cast<double>(col->paraxial->Y), static_cast<double>(kAxisY),
                kParaxial * std::fabs(thick));
    EXPECT_NEAR(static_cast<double>(col->paraxial->X),
                static_cast<double>(kLensX + c.d + lens.Bfd()), kParaxial * std::fabs(thick));
    EXPECT_FALSE(col->axis->middlePair);
    EXPECT_FALSE(col->sphericalAberration);  // three rays: one rank of pairs only
}

INSTANTIATE_TEST_SUITE_P(Lenses, ThinLensTest,
                         ::testing::Values(LensCase{"biconvex", 1000, -1000, 2, 40, 2, 1},
                                           LensCase{"biconvex_violet", 1000, -1000, 2, 40, 2, 7},
                                           LensCase{"asymmetric", 600, -1500, 2, 40, 2, 1},
                                           LensCase{"meniscus", 500, 1200, 3, 40, 2, 1},
                                           LensCase{"biconcave", -800, 800, 1, 40, 2, 1},
                                           LensCase{"glass3_green", 900, -700, 2, 40, 3, 4},
                                           LensCase{"glass8_red", 1200, -1200, 2, 40, 8, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BallCase {
    const char* name;
    HReal R;
    PIndOfRef glass;
    int color;
};

class BallLensTest : public ::testing::TestWithParam<BallCase> {};

// Two hemispheres of one circle are the ball; its principal planes meet at its centre and
// its focal length is nD/(4(n - 1)).
TEST_P(BallLensTest, FocalLengthFromTheCentre) {
    const BallCase c = GetParam();
    TLumoApp root(nullptr);
    root.Insert(std::make_unique<TLens>(
        &root, PLensBuf{c.R, -c.R, 2 * c.R, 2 * c.R, c.glass, type_Refraction, type_Refraction},
        PCoord{kLensX, kAxisY, 0}));
    ASSERT_EQ(static_cast<const TGroup*>(root.GetEl(0))->GetCount(), 2);  // no edges: a ball
    // Height 2e-4 of the radius: the ball's strong spherical aberration stays under 1e-7.
    const BundleFocus f = FocusOf(root, ParallelBundle(100, kAxisY, 0, 2, c.R * 2e-4L, {c.color}));
    const ColorFocus* col = ColorOf(f, c.color);
    ASSERT_NE(col, nullptr);
    ASSERT_TRUE(col->focalLength && col->principalPlane);
    const HReal n = GetIndOfRef(c.glass, static_cast<std::int16_t>(c.color));
    const double expected = static_cast<double>(n * 2 * c.R / (4 * (n - 1)));
    EXPECT_NEAR(static_cast<double>(*col->focalLength), expected, kParaxial * expected);
    // The axis starts at the rear vertex, one radius behind the centre.
    EXPECT_NEAR(static_cast<double>(col->principalPlane->along), static_cast<double>(-c.R),
                kParaxial * expected);
    EXPECT_NEAR(static_cast<double>(col->paraxial->along), expected - static_cast<double>(c.R),
                kParaxial * expected);
}

INSTANTIATE_TEST_SUITE_P(Balls, BallLensTest,
                         ::testing::Values(BallCase{"glass2_red", 50, 2, 1},
                                           BallCase{"glass3_violet", 80, 3, 7},
                                           BallCase{"glass4_green", 30, 4, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
