// SPDX-License-Identifier: GPL-3.0-or-later
// A lens face of a radius too large for the arc test to resolve is traced as its chord: a flat
// face typed as a huge radius is met as the plane it stands for.

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/geometry.h"
#include "foundation/glass_table.h"
#include "scene/arc_surface.h"
#include "scene/lens.h"
#include "scene/scene_root.h"
#include "scene_builders.h"
#include "trace/ray_path.h"
#include "trace/ray_tracer.h"

namespace {

TEST(TooFlatToResolve, OnlyWhereTheArcLiesNearerToItsChordThanTheTestPlacesIt) {
    struct Case {
        HReal radius, halfChord;
        bool flat;
    };
    const Case cases[] = {
        {150, 100, false},       {1e5L, 100, false}, {1e10L, 50, false}, {-1e10L, 50, false},
        {1e12L, 50, true},       {-1e15L, 50, true}, {1e20L, 50, true},  {1e400L, 50, true},
        {1e20L, 4.2e19L, false},  // a mirror of 50° on so large a sphere is no plane
        {0, 0, false},           {50, 100, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TCircle::TooFlatToResolve(c.radius, c.halfChord), c.flat)
            << static_cast<double>(c.radius) << " over " << static_cast<double>(c.halfChord);
}

// Both faces of a lens 10 thick and 100 across flat by their radius: a ray at 20° crosses it as
// a plane-parallel plate, leaving as it came, shifted along the faces by 10 · tan of its angle
// inside.
class HugeRadiusLens : public ::testing::TestWithParam<HReal> {};

TEST_P(HugeRadiusLens, IsCrossedAsAPlate) {
    for (const HReal sign : {1.0L, -1.0L}) {
        TLumoApp root(nullptr);
        PLensBuf b = StartLens();
        b.Rad1 = sign * GetParam(), b.Rad2 = -sign * GetParam(), b.Dist = 10, b.Dsvet = 100;
        root.Insert(std::make_unique<TLens>(&root, b, PCoord{0, 0, 0}));
        root.Settle();
        const HReal n = GetIndOfRef(b.Ind, 1), s = H_Sin(20) / n;
        const HReal shift = 10 * s / std::sqrt(1 - s * s);
        TraceContext ctx;
        for (const HReal y : {-40.0L, -3.5L, 0.0L, 12.25L, 30.0L}) {
            const HReal x0 = -300;
            const PVec start = Ray(x0, y + x0 * H_Sin(20) / H_Cos(20), H_Cos(20), H_Sin(20));
            RayPath path;
            TraceRay(root, start, ctx, path);
            SCOPED_TRACE(testing::Message() << "radius " << static_cast<double>(sign * GetParam())
                                            << ", y " << static_cast<double>(y));
            ASSERT_EQ(path.end, RayEnd::Free);
            ASSERT_EQ(path.hits.size(), 2u);
            EXPECT_NEAR(static_cast<double>(path.hits[0].x), 0, 1e-9);
            EXPECT_NEAR(static_cast<double>(path.hits[0].y), static_cast<double>(y), 1e-9);
            EXPECT_NEAR(static_cast<double>(path.hits[1].x), 10, 1e-9);
            EXPECT_NEAR(static_cast<double>(path.hits[1].y), static_cast<double>(y + shift), 1e-9);
            const HReal len = Lumo::Leng(path.last);
            EXPECT_NEAR(static_cast<double>(path.last.U / len), static_cast<double>(H_Sin(20)),
                        1e-15);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Radii, HugeRadiusLens, ::testing::Values(1e12L, 1e15L, 1e20L, 1e400L));

// A mirror of 50° on a sphere of radius 1e20 is far from flat: a ray meets it once and is
// thrown back, instead of running to and fro inside its shell.
TEST(HugeRadiusMirror, ReflectsARayOnce) {
    TLumoApp root(nullptr);
    root.Insert(std::make_unique<TSferMirror>(&root, -1e20L, 50, PCoord{1000, 0, 0}));
    root.Settle();
    TraceContext ctx;
    for (const HReal y : {-40.0L, 0.0L, 25.0L}) {
        RayPath path;
        TraceRay(root, Ray(0, y, 1, 0), ctx, path);
        ASSERT_EQ(path.end, RayEnd::Free) << static_cast<double>(y);
        ASSERT_EQ(path.hits.size(), 1u) << static_cast<double>(y);
        EXPECT_EQ(path.hits[0].event, HitEvent::Reflected);
        EXPECT_LT(path.last.V, 0);
        EXPECT_NEAR(static_cast<double>(path.hits[0].x), 1000, 1);
    }
}

}  // namespace
