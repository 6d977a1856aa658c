// SPDX-License-Identifier: GPL-3.0-or-later
// The light of a launch: its rays numbered by source, then index, then colour, each started by
// its own source; a component that is a source is traced after the bundle, in the scheme's
// order, as its rays alone would be traced.

#include "scene/scene_light.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "random_scene.h"
#include "recording_surface.h"
#include "scene/bundle_source.h"
#include "scene/lens.h"
#include "scene/scene_root.h"
#include "scene_builders.h"
#include "trace/bundle_trace.h"
#include "trace/focus_rays.h"
#include "trace/kept_bundle.h"
#include "trace/kept_ray_trace.h"

namespace {

PColMas Colors(std::initializer_list<int> on) {
    PColMas c;
    for (int J : on) c[J] = 1;
    return c;
}

PRayParm BundleOf(int count, std::initializer_list<int> colors) {
    PRayParm rp;
    rp.KolvoRays = static_cast<std::uint16_t>(count);
    rp.XBegRay = 10, rp.YBegRay = 20, rp.AlRay = 5;
    rp.StepX = 1, rp.StepY = 3, rp.StepAl = 0.5L;
    rp.ColMas = Colors(colors);
    return rp;
}

// A component that is a source and nothing else: a group without surfaces, met by no ray,
// that starts the rays of a bundle of its own.
class BundleComponent : public TGroup, public LightSource {
public:
    BundleComponent(PLumo master, const PRayParm& rp) : TGroup(master), rays_(rp) {}
    RayOrder Order() const override { return rays_.Order(); }
    void StartOf(int index, int color, PVec& start) const override {
        rays_.StartOf(index, color, start);
    }

private:
    BundleSource rays_;
};

// After the components already there.
void Append(TLumoApp& root, std::unique_ptr<TGroup> component) {
    root.InsertAt(root.GetCount(), std::move(component));
}

struct OrderCase {
    std::string name;
    int first, last;
    PColMas colors;
    std::int64_t count;
};

class RayOrderTest : public testing::TestWithParam<OrderCase> {};

TEST_P(RayOrderTest, ByIndexThenColourAndBack) {
    const OrderCase& c = GetParam();
    const RayOrder order(c.first, c.last, c.colors);
    ASSERT_EQ(order.Count(), c.count);
    int lastIndex = c.first, lastColor = 0;
    for (std::int64_t k = 0; k < order.Count(); ++k) {
        int index = 0, color = 0;
        order.At(k, index, color);
        ASSERT_TRUE(index >= c.first && index <= c.last) << k;
        ASSERT_TRUE(color >= 1 && color <= 7 && c.colors[color]) << k;
        // Each ray comes after the one before it: a higher index, or a higher colour.
        ASSERT_TRUE(index > lastIndex || (index == lastIndex && color > lastColor)) << k;
        lastIndex = index, lastColor = color;
        ASSERT_EQ(order.Number(index, color), k);
    }
    if (c.count > 0) {
        EXPECT_EQ(lastIndex, c.last);
    }
    // No number for a ray the source does not have.
    for (int J = -1; J <= 8; ++J) {
        const bool on = J >= 1 && J <= 7 && c.colors[J];
        EXPECT_EQ(order.Number(c.first - 1, J), -1) << J;
        EXPECT_EQ(order.Number(c.last + 1, J), -1) << J;
        if (!on) {
            EXPECT_EQ(order.Number(c.first, J), -1) << J;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, RayOrderTest,
                         testing::Values(OrderCase{"StartBundle", -1, 1, Colors({1}), 3},
                                         OrderCase{"OneRayAllColours", 0, 0,
                                                   Colors({1, 2, 3, 4, 5, 6, 7}), 7},
                                         OrderCase{"SomeColours", -2, 2, Colors({2, 5, 7}), 15},
                                         OrderCase{"NoColour", -3, 3, Colors({}), 0},
                                         OrderCase{"NoIndex", 5, 4, Colors({1, 2}), 0},
                                         OrderCase{"WidestBundle", -32767, 32767,
                                                   Colors({1, 2, 3, 4, 5, 6, 7}), 65535 * 7}),
                         [](const auto& info) { return info.param.name; });

// The scheme: a lens, a source, a lens, a source without rays, a source of one ray.
class SceneLightTest : public testing::Test {
protected:
    SceneLightTest() {
        Append(root, std::make_unique<TLens>(&root, StartLens(), PCoord{300, 150, 0}));
        Append(root, std::make_unique<BundleComponent>(&root, BundleOf(2, {2, 4})));
        Append(root, std::make_unique<TLens>(&root, StartLens(), PCoord{600, 150, 0}));
        Append(root, std::make_unique<BundleComponent>(&root, BundleOf(6, {})));
        Append(root, std::make_unique<BundleComponent>(&root, BundleOf(0, {7})));
    }
    RecordingSurface surface;
    TLumoApp root{&surface};
    PRayParm bundle = BundleOf(2, {1});
};

TEST_F(SceneLightTest, BundleFirstThenSourcesInTheSchemesOrder) {
    const SceneLight light(bundle, root);
    ASSERT_EQ(light.SourceCount(), 4);
    EXPECT_EQ(light.ComponentOf(0), -1);
    EXPECT_EQ(light.ComponentOf(1), 1);
    EXPECT_EQ(light.ComponentOf(2), 3);
    EXPECT_EQ(light.ComponentOf(3), 4);
    EXPECT_EQ(&light.Source(1), dynamic_cast<const LightSource*>(root.Component(1)));
    // (source, index, colour) in drawing order.
    const std::vector<std::tuple<int, int, int>> expected = {
        {0, -1, 1}, {0, 0, 1},  {0, 1, 1},                                   // the bundle
        {1, -1, 2}, {1, -1, 4}, {1, 0, 2}, {1, 0, 4}, {1, 1, 2}, {1, 1, 4},  // component 1
        {3, 0, 7}};                                                          // component 4
    ASSERT_EQ(light.RayCount(), static_cast<std::int64_t>(expected.size()));
    for (std::int64_t k = 0; k < light.RayCount(); ++k) {
        int source = -1, index = 0, color = 0;
        PVec start;
        ASSERT_TRUE(light.Ray(k, source, index, color, start)) << k;
        EXPECT_EQ(std::make_tuple(source, index, color), expected[static_cast<std::size_t>(k)])
            << k;
        EXPECT_EQ(light.Number(source, index, color), k);
        // The source's own start, which Start gives as well.
        PVec own, again;
        light.Source(source).StartOf(index, color, own);
        ASSERT_TRUE(light.Start(source, index, color, again));
        for (const PVec* v : {&start, &again}) {
            EXPECT_EQ(v->X, own.X) << k;
            EXPECT_EQ(v->Y, own.Y) << k;
            EXPECT_EQ(v->V, own.V) << k;
            EXPECT_EQ(v->U, own.U) << k;
            EXPECT_EQ(v->Color, color) << k;
        }
    }
    EXPECT_EQ(light.Number(2, 0, 1), -1) << "a source without rays";
    EXPECT_EQ(light.Number(1, 0, 1), -1) << "a colour the source does not launch";
    EXPECT_EQ(light.Number(4, 0, 7), -1) << "no such source";
    EXPECT_EQ(light.Number(-1, 0, 1), -1);
    PVec start;
    EXPECT_FALSE(light.Start(3, 1, 7, start)) << "no such index";
    // Without the scheme: the bundle alone.
    const SceneLight alone(bundle);
    EXPECT_EQ(alone.SourceCount(), 1);
    EXPECT_EQ(alone.RayCount(), 3);
}

TEST_F(SceneLightTest, RaysBeyondTheRealsAreNotStarted) {
    PRayParm huge = BundleOf(4, {1, 3});
    huge.StepX = 1e4932L;  // rays -2 and +2 start beyond the reals, the others do not
    const SceneLight light(huge);
    std::vector<bool> started;
    for (std::int64_t k = 0; k < light.RayCount(); ++k) {
        int source, index, color;
        PVec start;
        started.push_back(light.Ray(k, source, index, color, start));
    }
    EXPECT_EQ(started,
              (std::vector<bool>{false, false, true, true, true, true, true, true, false, false}));
    PVec start;
    EXPECT_FALSE(light.Start(0, 2, 3, start));
    EXPECT_TRUE(light.Start(0, 1, 3, start));
}

std::vector<RayPath> Traced(TLumoApp& root, const SceneLight& light, int threads) {
    std::vector<RayPath> paths;
    BundleTraceOptions options;
    options.threads = threads;
    EXPECT_TRUE(TraceBundle(root, light, options, [&](RayPath& p) {
        paths.push_back(p);
        return true;
    }));
    return paths;
}

// A source among the components traces, after the bundle, exactly as a bundle of its rays
// traced alone: through the same optics to the bit, on any number of threads; its paths are
// kept with their source, traced again and read by the focus as the launch started them.
TEST(SceneLightTraceTest, SourcesTraceAsTheirRaysAlone) {
    RecordingSurface surface;
    const auto root = random_scene::Scene(&surface, 17);
    const PRayParm bundle = random_scene::Bundle(90);
    PRayParm own = random_scene::Bundle(40);
    own.YBegRay += 25, own.AlRay = -3, own.ColMas = Colors({2, 7});
    // Last, so that every other component keeps its index in the hits.
    Append(*root, std::make_unique<BundleComponent>(root.get(), own));
    const int component = root->GetCount() - 1;

    std::vector<RayPath> expected = Traced(*root, SceneLight(bundle), 1);
    const std::size_t fromBundle = expected.size();
    for (RayPath& p : Traced(*root, SceneLight(own), 1)) {
        p.source = 1;
        expected.push_back(p);
    }
    ASSERT_GT(expected.size(), fromBundle);

    const SceneLight light(bundle, *root);
    ASSERT_EQ(light.ComponentOf(1), component);
    for (int threads : {1, 3}) {
        const std::vector<RayPath> paths = Traced(*root, light, threads);
        ASSERT_EQ(paths.size(), expected.size()) << threads;
        for (std::size_t i = 0; i < paths.size(); ++i)
            ASSERT_TRUE(SamePoints(paths[i], expected[i])) << threads << " ray " << i;
    }

    KeptBundle kept;
    {
        KeptBundle::Filler filler(kept, light);
        BundleTraceOptions options;
        options.threads = 3;
        options.prepare = [&filler](RayPath& p) { filler.Put(p); };
        ASSERT_TRUE(TraceBundle(*root, light, options, [&](RayPath& p) {
            filler.Taken(p);
            return true;
        }));
    }
    ASSERT_EQ(kept.RayCount(), expected.size());
    for (std::size_t i = 0; i < kept.RayCount(); ++i) {
        const RayPath was = kept.Path(i);
        ASSERT_TRUE(SamePoints(was, expected[i])) << i;
        const std::optional<RayPath> again = TraceKeptRay(*root, light, kept, i);
        ASSERT_TRUE(again.has_value()) << i;
        EXPECT_TRUE(SamePoints(*again, was)) << i;
        const FocusRay f = FocusRayOf(was, light);
        EXPECT_EQ(f.start.V, expected[i].start.V) << i;
        EXPECT_EQ(f.start.U, expected[i].start.U) << i;
    }
    // Against the light without the source, a source's kept ray is no ray at all.
    EXPECT_FALSE(TraceKeptRay(*root, SceneLight(bundle), kept, fromBundle).has_value());
}

}  // namespace
