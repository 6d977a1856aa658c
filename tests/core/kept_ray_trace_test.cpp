// SPDX-License-Identifier: GPL-3.0-or-later
// A kept ray traced again: through the optics and the bundle it was launched with it is the
// kept ray to the bit; once either has changed in a way that moves it, it is refused.

#include "trace/kept_ray_trace.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "random_scene.h"
#include "recording_surface.h"
#include "trace/bundle_trace.h"

namespace {

struct StaleCase {
    std::string name;
    // What changes after the launch.
    std::function<void(TLumoApp&, PRayParm&)> change;
    // Whether kept ray `kept` must be traced again (true), refused (false), or either.
    std::function<std::optional<bool>(const RayPath& kept)> expected;
    bool refusesSome;  // the change moves at least one kept ray
};

bool Touches(const RayPath& path, int component) {
    for (const HitRecord& h : path.hits)
        if (h.component == component) return true;
    return false;
}

class KeptRayTraceTest : public testing::TestWithParam<StaleCase> {};

TEST_P(KeptRayTraceTest, TracedAgainOnlyWhereStillTheKeptRay) {
    const StaleCase& c = GetParam();
    RecordingSurface surface;
    const auto root = random_scene::Scene(&surface, 11);
    PRayParm rp = random_scene::Bundle(60);
    KeptBundle kept;
    BundleTraceOptions options;
    options.threads = 2;
    ASSERT_TRUE(TraceBundle(*root, SceneLight(rp), options, [&](RayPath& p) {
        kept.Add(p);
        return true;
    }));
    c.change(*root, rp);
    int again = 0, refused = 0;
    for (std::size_t i = 0; i < kept.RayCount(); ++i) {
        const RayPath was = kept.Path(i);
        const std::optional<RayPath> path = TraceKeptRay(*root, SceneLight(rp), kept, i);
        if (path) {
            ++again;
            ASSERT_TRUE(SamePoints(*path, was)) << i;
        } else {
            ++refused;
        }
        const std::optional<bool> expected = c.expected(was);
        if (expected) {
            ASSERT_EQ(path.has_value(), *expected) << i;
        }
    }
    // Past the last ray there is nothing to trace.
    EXPECT_FALSE(TraceKeptRay(*root, SceneLight(rp), kept, kept.RayCount()));
    EXPECT_EQ(refused > 0, c.refusesSome);
    EXPECT_GT(again + refused, 0);
}

const StaleCase kCases[] = {
    {"Unchanged", [](TLumoApp&, PRayParm&) {},
     [](const RayPath&) { return std::optional<bool>(true); }, false},
    {"ComponentMoved", [](TLumoApp& root, PRayParm&) { root.MoveElem(1, 3, 2); },
     [](const RayPath& kept) {
         return Touches(kept, 1) ? std::optional<bool>(false) : std::nullopt;
     },
     true},
    {"BundleShifted", [](TLumoApp&, PRayParm& rp) { rp.YBegRay += 1; },
     [](const RayPath&) { return std::optional<bool>(false); }, true},
    {"ColourDropped", [](TLumoApp&, PRayParm& rp) { rp.ColMas[4] = 0; },
     [](const RayPath& kept) { return std::optional<bool>(kept.color != 4); }, true},
    {"FewerRays", [](TLumoApp&, PRayParm& rp) { rp.KolvoRays = 20; },
     // A ray starts where its index places it: the inner rays are still the kept ones, the
     // outer ones are no longer in the bundle.
     [](const RayPath& kept) { return std::optional<bool>(kept.index >= -10 && kept.index <= 10); },
     true},
};

INSTANTIATE_TEST_SUITE_P(Changes, KeptRayTraceTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<StaleCase>& info) {
                             return info.param.name;
                         });

}  // namespace
