// SPDX-License-Identifier: GPL-3.0-or-later
// Every finite component angle works: one so large that its turn would not be finite is
// reduced modulo 360 first; every other angle is used as it is, to the bit.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>

#include "foundation/geometry.h"
#include "recording_surface.h"
#include "render/scene_renderer.h"
#include "scene/lens.h"
#include "scene/scene_root.h"
#include "scene_builders.h"
#include "trace/ray_bundle.h"

namespace {

bool SameBits(HReal a, HReal b) { return std::memcmp(&a, &b, 10) == 0; }

TEST(TurnAngle, EveryAngleWithAFiniteTurnStaysAsItIs) {
    const HReal largest = LDBL_MAX / 180 * 57.29577951308232L;  // just below where radians overflow
    for (const HReal a : {0.0L, -0.0L, 15.0L, 375.0L, -720.5L, 1e-300L, 1e30L, -1e4900L, largest,
                          std::numeric_limits<HReal>::infinity()}) {
        ASSERT_TRUE(std::isfinite(Pi * a / 180) || !std::isfinite(a));
        EXPECT_TRUE(SameBits(TurnAngle(a), a)) << static_cast<double>(a);
    }
    EXPECT_TRUE(std::isnan(TurnAngle(std::numeric_limits<HReal>::quiet_NaN())));
}

TEST(TurnAngle, AHugeAngleIsReducedModulo360) {
    for (const HReal a : {1e4932L, -1e4932L, LDBL_MAX, -LDBL_MAX}) {
        ASSERT_FALSE(std::isfinite(Pi * a / 180));
        const HReal r = TurnAngle(a);
        EXPECT_TRUE(SameBits(r, std::fmod(a, 360)));
        EXPECT_LT(std::fabs(r), 360);
        EXPECT_TRUE(std::isfinite(H_Cos(r)) && std::isfinite(H_Sin(r)));
    }
}

// The start lens at (300, 200) turned by `angle`: a fan of rays through it, then a click on
// its middle.
struct TurnedLens {
    explicit TurnedLens(HReal angle) {
        root.Insert(std::make_unique<TLens>(&root, StartLens(), PCoord{300, 200, angle}));
        PRayParm rp;
        rp.KolvoRays = 40, rp.XBegRay = 150, rp.YBegRay = 200, rp.StepAl = 1.5L;
        rp.ColMas[1] = rp.ColMas[7] = 1;
        StartRay(root, SceneLight(rp));
        // The middle of the lens, between its vertices, as the turned lens has it.
        HReal x = 0, y = 0;
        root.Component(0)->GetRealCoord(35, 0, x, y);
        int n = 0;
        picked = std::isfinite(x) && std::isfinite(y) && root.MouseInt(x, y, n);
    }
    RecordingSurface surface;
    TLumoApp root{&surface};
    bool picked = false;
};

TEST(TurnAngle, AComponentTurnedByAHugeAngleIsTracedDrawnAndPickedAsItsRemainder) {
    const HReal huge = 1e4932L;
    TurnedLens turned(huge), reduced(std::fmod(huge, 360));
    ASSERT_EQ(turned.surface.primitives.size(), reduced.surface.primitives.size());
    std::size_t finite = 0;
    for (std::size_t i = 0; i < turned.surface.primitives.size(); ++i)
        for (int k = 0; k < 8; ++k) {
            const HReal a = turned.surface.primitives[i].c[k],
                        b = reduced.surface.primitives[i].c[k];
            ASSERT_EQ(a, b) << "primitive " << i;
            finite += std::isfinite(a);
        }
    // The lens is drawn (four surfaces) and the rays cross it: far more than four primitives.
    EXPECT_GT(turned.surface.primitives.size(), 4u + 81 * 2);
    EXPECT_EQ(finite, 8 * turned.surface.primitives.size());
    EXPECT_TRUE(turned.picked);
    EXPECT_TRUE(reduced.picked);
}

}  // namespace
