// SPDX-License-Identifier: GPL-3.0-or-later
// The focus read from paths: traced on any number of threads, or kept by the window, the
// analysis comes out the same to the bit.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "focus_bench.h"
#include "scene/lens.h"
#include "trace/bundle_trace.h"
#include "trace/kept_bundle.h"

namespace {

std::optional<HReal> AlongOf(const std::optional<FocusPoint>& p) {
    return p ? std::optional<HReal>(p->along) : std::nullopt;
}

void ExpectSame(const BundleFocus& a, const BundleFocus& b) {
    EXPECT_EQ(a.parallel, b.parallel);
    ASSERT_EQ(a.colors.size(), b.colors.size());
    for (std::size_t k = 0; k < a.colors.size(); ++k) {
        const ColorFocus& x = a.colors[k];
        const ColorFocus& y = b.colors[k];
        EXPECT_EQ(x.color, y.color);
        EXPECT_EQ(x.status, y.status);
        EXPECT_EQ(x.freeRays, y.freeRays);
        EXPECT_EQ(AlongOf(x.paraxial), AlongOf(y.paraxial));
        EXPECT_EQ(AlongOf(x.marginal), AlongOf(y.marginal));
        EXPECT_EQ(x.focalLength, y.focalLength);
        EXPECT_EQ(x.sphericalAberration, y.sphericalAberration);
        ASSERT_EQ(x.crossings.size(), y.crossings.size());
        for (std::size_t c = 0; c < x.crossings.size(); ++c)
            EXPECT_EQ(x.crossings[c].point.along, y.crossings[c].point.along);
    }
    ASSERT_EQ(a.chromatic.has_value(), b.chromatic.has_value());
    EXPECT_TRUE(!a.chromatic || a.chromatic->difference == b.chromatic->difference);
}

class FocusPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.Insert(std::make_unique<TLens>(&root, PLensBuf{250, -250, 60, 220, 2, 1, 1},
                                            PCoord{400, 400, 0}));
    }
    TLumoApp root{nullptr};
    // Wide enough that the outer rays miss the lens; three colours.
    PRayParm rp = ParallelBundle(40, 400, 0, 20, 12, {1, 4, 7});
};

TEST_F(FocusPathsTest, AnyNumberOfThreads) {
    const BundleFocus one = AnalyseFocus(TraceFocusRays(root, SceneLight(rp), 1));
    ASSERT_TRUE(one.chromatic);
    ASSERT_TRUE(one.colors[0].focalLength);
    for (int threads : {2, 8})
        ExpectSame(AnalyseFocus(TraceFocusRays(root, SceneLight(rp), threads)), one);
}

TEST_F(FocusPathsTest, KeptPathsWithTheLaunchedBundle) {
    KeptBundle kept;
    BundleTraceOptions options;
    options.threads = 4;
    TraceBundle(root, SceneLight(rp), options, [&kept](RayPath& path) {
        kept.Add(path);
        return true;
    });
    std::vector<FocusRay> rays;
    const SceneLight launched(rp);
    for (std::size_t i = 0; i < kept.RayCount(); ++i)
        rays.push_back(FocusRayOf(kept.Path(i), launched));
    const BundleFocus fromKept = AnalyseFocus(rays);
    EXPECT_TRUE(fromKept.parallel);
    ExpectSame(fromKept, AnalyseFocus(TraceFocusRays(root, SceneLight(rp))));
}

}  // namespace
