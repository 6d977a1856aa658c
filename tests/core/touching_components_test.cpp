// SPDX-License-Identifier: GPL-3.0-or-later
// Two components that touch: a ray that leaves one where the other's surface passes meets that
// surface, as a trace in quadruple precision does, however near the point of contact it runs.

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/geometry.h"
#include "foundation/glass_table.h"
#include "quad_ray.h"
#include "scene/lens.h"
#include "scene/plate.h"
#include "scene/scene_root.h"
#include "scene_builders.h"
#include "trace/ray_path.h"
#include "trace/ray_tracer.h"

namespace {

// A 50 × 200 plate whose right face x = 165 touches the vertex of the start lens at (165, 0);
// rays at 40° from x = 15 aimed through the point of contact, and beside it by `offset`.
class TouchingPlateAndLens : public ::testing::Test {
protected:
    void SetUp() override {
        root.Insert(std::make_unique<TPlate>(&root, Rectangle(50, 200), PCoord{115, -100, 0}));
        root.Insert(std::make_unique<TLens>(&root, StartLens(), PCoord{165, 0, 0}));
        root.Settle();
    }
    static PVec Start(std::int16_t color, HReal offset) {
        const HReal n = GetIndOfRef(2, color), s = H_Sin(40) / n;
        const HReal y = -50 * s / std::sqrt(1 - s * s) - 100 * H_Sin(40) / H_Cos(40);
        return Ray(15, y + offset, H_Cos(40), H_Sin(40), color);
    }
    TLumoApp root{nullptr};
};

TEST_F(TouchingPlateAndLens, RaysThroughTheContactMeetBothAsInQuadruplePrecision) {
    const HReal offsets[] = {0,     1e-15L,   -1e-15L, 1e-12L, -1e-9L, 1e-7L, -1e-6L,
                             1e-5L, -2.8e-4L, 2.8e-4L, 1e-3L,  -0.1L,  2};
    TraceContext ctx;
    for (const std::int16_t color : {1, 4, 7})
        for (const HReal offset : offsets) {
            const PVec start = Start(color, offset);
            RayPath path;
            TraceRay(root, start, ctx, path);
            const Quad n = GetIndOfRef(2, color);
            const Quad length = Root(Quad(start.V) * start.V + Quad(start.U) * start.U);
            QuadRay q{start.X, start.Y, start.V / length, start.U / length};
            ToLine(q, 115);
            Refract(q, 1, 0, 1, n);
            ToLine(q, 165);
            Refract(q, 1, 0, n, 1);
            const Quad plateY = q.y;
            ToCircle(q, 365, 200, true);
            Refract(q, q.x - 365, q.y, 1, n);
            ToCircle(q, 85, 150, false);
            Refract(q, q.x - 85, q.y, n, 1);
            SCOPED_TRACE(testing::Message()
                         << "colour " << color << " offset " << static_cast<double>(offset));
            ASSERT_EQ(path.end, RayEnd::Free);
            ASSERT_EQ(path.hits.size(), 4u);
            // Into the plate and out of it, into the lens's front and out of its back.
            EXPECT_EQ(path.hits[0].component, 1);
            EXPECT_EQ(path.hits[1].component, 1);
            EXPECT_EQ(path.hits[2].component, 0);
            EXPECT_TRUE(path.hits[2].entering);
            EXPECT_EQ(path.hits[3].component, 0);
            EXPECT_NE(path.hits[2].surface, path.hits[3].surface);
            EXPECT_NEAR(static_cast<double>(path.hits[1].y), static_cast<double>(plateY), 1e-12);
            EXPECT_NEAR(static_cast<double>(path.hits[3].x), static_cast<double>(q.x), 1e-9);
            EXPECT_NEAR(static_cast<double>(path.hits[3].y), static_cast<double>(q.y), 1e-9);
            EXPECT_LT(std::fabs(SineBetween(path.last, q)), 1e-13L);
        }
}

// The start lens at the origin with a 50 × 200 plate whose face x = 70 touches its back
// vertex; rays along the axis, through the point of contact and beside it by `offset`.
TEST(TouchingLensAndPlate, RaysThroughTheContactMeetBothAsInQuadruplePrecision) {
    TLumoApp root(nullptr);
    root.Insert(std::make_unique<TLens>(&root, StartLens(), PCoord{0, 0, 0}));
    root.Insert(std::make_unique<TPlate>(&root, Rectangle(50, 200), PCoord{70, -100, 0}));
    root.Settle();
    TraceContext ctx;
    for (const std::int16_t color : {1, 7})
        for (const HReal offset : {0.0L, 1e-15L, -1e-12L, 1e-9L, -1e-7L, 1e-5L, 1e-3L, -0.5L}) {
            const PVec start = Ray(-100, offset, 1, 0, color);
            RayPath path;
            TraceRay(root, start, ctx, path);
            const Quad n = GetIndOfRef(2, color);
            QuadRay q{start.X, start.Y, 1, 0};
            ToCircle(q, 200, 200, true);
            Refract(q, q.x - 200, q.y, 1, n);
            ToCircle(q, -80, 150, false);
            Refract(q, q.x + 80, q.y, n, 1);
            ToLine(q, 70);
            Refract(q, 1, 0, 1, n);
            ToLine(q, 120);
            Refract(q, 1, 0, n, 1);
            SCOPED_TRACE(testing::Message()
                         << "colour " << color << " offset " << static_cast<double>(offset));
            ASSERT_EQ(path.end, RayEnd::Free);
            ASSERT_EQ(path.hits.size(), 4u);
            // Through the lens, into the plate and out of it.
            EXPECT_EQ(path.hits[0].component, 1);
            EXPECT_EQ(path.hits[1].component, 1);
            EXPECT_EQ(path.hits[2].component, 0);
            EXPECT_TRUE(path.hits[2].entering);
            EXPECT_EQ(path.hits[3].component, 0);
            EXPECT_NEAR(static_cast<double>(path.hits[3].y), static_cast<double>(q.y), 1e-9);
            EXPECT_LT(std::fabs(SineBetween(path.last, q)), 1e-13L);
        }
}

}  // namespace
