// SPDX-License-Identifier: GPL-3.0-or-later
// The bare loop the benchmarks measure the tracer against traces the very paths the tracer
// does: otherwise the ratio between the two would compare different work.

#include "bare_tracer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "bench_scenes.h"
#include "trace/bundle_trace.h"

namespace {

struct YardstickCase {
    const char* name;
    std::function<std::unique_ptr<TLumoApp>()> scene;
    PRayParm rays;
};

HReal Angle(HReal v, HReal u) { return std::atan2(u, v); }

TEST(BareTracer, TracesTheTracersPaths) {
    const YardstickCase cases[] = {
        {"reference scene", [] { return ReferenceScene(nullptr); }, ReferenceBundle()},
        {"row of ten", [] { return RowScene(nullptr, 10); }, RowBundle()},
    };
    for (const YardstickCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = c.scene();
        const BareScene bare = Flatten(*root);
        int paths = 0, refracted = 0, mismatched = 0;
        const SceneLight light(c.rays);
        ASSERT_TRUE(TraceBundle(*root, light, BundleTraceOptions{}, [&](RayPath& path) {
            ++paths;
            PVec end;
            const int hits = BareTrace(bare, path.start, end);
            const bool free = path.end == RayEnd::Free || path.end == RayEnd::Missed;
            bool same = free && hits == static_cast<int>(path.hits.size());
            if (same && hits > 0) {
                const HitRecord& last = path.hits.back();
                same = std::fabs(end.X - last.x) < 1e-9L && std::fabs(end.Y - last.y) < 1e-9L &&
                       std::fabs(Angle(end.V, end.U) - Angle(path.last.V, path.last.U)) < 1e-12L;
            }
            refracted += hits > 1;
            if (!same && ++mismatched <= 5)
                ADD_FAILURE() << "ray " << path.index << " colour " << path.color << ": " << hits
                              << " hits against " << path.hits.size();
            return true;
        }));
        EXPECT_EQ(mismatched, 0);
        // Rays enough through the glass that the comparison means something.
        EXPECT_GT(refracted, paths / 2);
    }
}

}  // namespace
