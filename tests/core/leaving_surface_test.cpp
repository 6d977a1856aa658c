// SPDX-License-Identifier: GPL-3.0-or-later
// A ray never meets the surface it has just left at a distance that only rounding makes: it
// leaves a lens near the critical angle once, and is not turned again and again along the arc.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "foundation/geometry.h"
#include "recording_surface.h"
#include "render/scene_renderer.h"
#include "scene/arc_surface.h"
#include "scene/lens.h"
#include "scene/plate.h"
#include "scene/scene_root.h"
#include "scene_builders.h"
#include "trace/bundle_trace.h"
#include "trace/ray_bundle.h"

namespace {

// The ray segments one ray of colour 1 draws through a 50 × 200 plate and the start lens.
class ReferenceScene : public ::testing::Test {
protected:
    void SetUp() override {
        P4Angle plate = Rectangle(50, 200);
        root.Insert(std::make_unique<TPlate>(&root, plate, PCoord{0, -100, 0}));
        root.Insert(std::make_unique<TLens>(&root, StartLens(), PCoord{165, 0, 0}));
    }
    std::size_t RaySegments(HReal y) {
        PRayParm rp;
        rp.KolvoRays = 0, rp.XBegRay = -100, rp.YBegRay = y, rp.AlRay = 0, rp.ColMas[1] = 1;
        surface.primitives.clear();
        StartRay(root, SceneLight(rp));
        return surface.LinesWithColor(col_1).size();
    }
    RecordingSurface surface;
    TLumoApp root{&surface};
};

TEST_F(ReferenceScene, RaysJustInsideTheCriticalAngleLeaveTheLensOnce) {
    // Rays below |y| = 85.82758 reach the lens's back surface just inside the critical angle
    // and leave it almost along the arc; farther out they are reflected totally.
    const std::size_t through = RaySegments(60);
    int checked = 0;
    for (const HReal sign : {-1.0L, 1.0L})
        for (int k = 0; k <= 400; ++k) {
            const HReal y = sign * (85.8256L + k * (85.82755L - 85.8256L) / 400);
            ASSERT_EQ(RaySegments(y), through) << "y = " << static_cast<double>(y);
            ++checked;
        }
    EXPECT_EQ(checked, 802);
}

// Rays that leave a point of an arc (worked out, so off the circle by rounding) at a small
// angle to the arc: outwards they meet the arc no more, inwards they meet it across the chord.
TEST(LeavingAnArc, MeetsItAgainOnlyAcrossTheChord) {
    const HReal r = 150, xc = 85, yc = 0;
    const TCircle arc(nullptr, type_Refraction, r, -41.81L, 41.81L, xc, yc);
    TCircle& asked = const_cast<TCircle&>(arc);
    int cases = 0;
    for (const HReal at : {-30.123L, -8.5L, 0.7L, 17.25L, 33.3L})
        for (const HReal shallow : {1e-1L, 1e-3L, 1e-5L, 1e-7L}) {
            const PVec start = Ray(xc + r * H_Cos(at), yc + r * H_Sin(at), 0, 0);
            // The tangent turned inwards (towards the centre) or outwards by `shallow` degrees.
            for (const HReal side : {1.0L, -1.0L}) {
                PVec ray = start;
                const HReal dir = at + 90 + side * shallow;
                ray.V = 1.5L * H_Cos(dir), ray.U = 1.5L * H_Sin(dir);
                HReal x = 0, y = 0;
                TraceContext ctx;
                ctx.justLeft = &arc;
                const bool hit = asked.Intersection(ray, x, y, ctx);
                if (side < 0) {
                    EXPECT_FALSE(hit) << "outwards at " << static_cast<double>(at) << " by "
                                      << static_cast<double>(shallow);
                } else {
                    const HReal chord = 2 * r * H_Sin(shallow);
                    ASSERT_TRUE(hit) << "inwards at " << static_cast<double>(at);
                    // Not at the start: the chord's length, up to what the start's rounding
                    // makes of so short a chord.
                    EXPECT_NEAR(static_cast<double>(GetLen(x, y, start.X, start.Y) / chord), 1,
                                0.02);
                }
                ++cases;
            }
        }
    EXPECT_EQ(cases, 40);
}

// Far from the origin, a ray that the scene hands back to the component it has just left was
// moved out of the component's frame and into it again, rounded at the size of where the
// component lies: it meets the side or arc it left no more than it does at the origin.
TEST(LeavingFarFromTheOrigin, RaysTraceAsAtTheOrigin) {
    using Make = std::function<std::unique_ptr<TGroup>(TLumoApp&, const PCoord&)>;
    const std::pair<const char*, Make> kinds[] = {
        {"plate turned 40°",
         [](TLumoApp& r, const PCoord& at) {
             return std::make_unique<TPlate>(&r, Rectangle(200, 50), PCoord{at.X, at.Y, 40});
         }},
        {"lens", [](TLumoApp& r,
                    const PCoord& at) { return std::make_unique<TLens>(&r, StartLens(), at); }},
        {"concave mirror",
         [](TLumoApp& r, const PCoord& at) {
             return std::make_unique<TSferMirror>(&r, -200, 40, at);
         }},
    };
    const auto paths = [](const Make& make, HReal far) {
        TLumoApp root(nullptr);
        root.Insert(make(root, PCoord{far, -far / 3, 0}));
        root.Settle();
        PRayParm rp;
        rp.KolvoRays = 200, rp.XBegRay = far - 300, rp.YBegRay = -far / 3 + 10, rp.StepY = 1;
        rp.ColMas[1] = rp.ColMas[7] = 1;
        std::vector<RayPath> out;
        EXPECT_TRUE(TraceBundle(root, SceneLight(rp), BundleTraceOptions{}, [&](RayPath& p) {
            out.push_back(std::move(p));
            return true;
        }));
        return out;
    };
    for (const auto& [name, make] : kinds) {
        const std::vector<RayPath> near = paths(make, 0);
        for (const HReal far : {1e6L, 1e10L}) {
            const std::vector<RayPath> there = paths(make, far);
            ASSERT_EQ(there.size(), near.size());
            for (std::size_t i = 0; i < near.size(); ++i) {
                SCOPED_TRACE(testing::Message()
                             << name << " at " << static_cast<double>(far) << ", ray " << i);
                ASSERT_NE(near[i].end, RayEnd::Limit);
                EXPECT_EQ(there[i].end, near[i].end);
                ASSERT_EQ(there[i].hits.size(), near[i].hits.size());
                for (std::size_t k = 0; k < near[i].hits.size(); ++k) {
                    EXPECT_EQ(there[i].hits[k].surface, near[i].hits[k].surface);
                    EXPECT_NEAR(static_cast<double>(there[i].hits[k].y - near[i].hits[k].y),
                                static_cast<double>(-far / 3), 1e-4);
                }
            }
        }
    }
}

}  // namespace
