// SPDX-License-Identifier: GPL-3.0-or-later
// The rays of a bundle that cannot be started are counted exactly as the launch leaves them out.
#include "scene/unstartable_rays.h"

#include <gtest/gtest.h>

#include <ostream>

#include "scene/scene_light.h"
#include "trace/ray_bundle.h"

namespace {

struct UnstartableCase {
    const char* name;
    PRayParm rp;
    std::int64_t lost;
};
std::ostream& operator<<(std::ostream& os, const UnstartableCase& c) { return os << c.name; }

PRayParm With(void (*change)(PRayParm&)) {
    PRayParm rp = StartRayParm();
    rp.ColMas[1] = 1;
    rp.ColMas[4] = 1;  // two colours: every index counts twice
    change(rp);
    return rp;
}

class Unstartable : public ::testing::TestWithParam<UnstartableCase> {};

TEST_P(Unstartable, CountsTheRaysTheLaunchLeavesOut) {
    const UnstartableCase& c = GetParam();
    EXPECT_EQ(UnstartableRays(c.rp), c.lost);
    const SceneLight light(c.rp);
    std::int64_t skipped = 0;
    for (std::int64_t k = 0; k < light.RayCount(); ++k) {
        int source = 0, index = 0, color = 0;
        PVec start;
        if (!light.Ray(k, source, index, color, start)) ++skipped;
    }
    EXPECT_EQ(skipped, c.lost);
    EXPECT_EQ(UnstartableMessage(c.rp).empty(), c.lost == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Bundle, Unstartable,
    ::testing::Values(
        UnstartableCase{"StartValues", With([](PRayParm&) {}), 0},
        UnstartableCase{"HugeButFiniteStep", With([](PRayParm& rp) { rp.StepX = 1e4932L; }), 0},
        // Indices -2 to 2: the outer two overflow.
        UnstartableCase{"StepThatOverflowsOutside", With([](PRayParm& rp) {
                            rp.KolvoRays = 4;
                            rp.StepY = 1e4932L;
                        }),
                        4},
        // The turn of the central angle itself is beyond the reals.
        UnstartableCase{"AngleOfTheRayFile", With([](PRayParm& rp) { rp.AlRay = 1.18e4932L; }), 6},
        UnstartableCase{"AngleStep", With([](PRayParm& rp) {
                            rp.KolvoRays = 2;
                            rp.StepAl = 5e4931L;
                        }),
                        4},
        UnstartableCase{"NoColour", With([](PRayParm& rp) {
                            for (int c = 1; c <= 7; ++c) rp.ColMas[c] = 0;
                            rp.AlRay = 1.18e4932L;
                        }),
                        0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
