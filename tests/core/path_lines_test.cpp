// SPDX-License-Identifier: GPL-3.0-or-later
// A path's lines made on the tracing thread and drawn later are the very calls DrawPath makes,
// at any view, inside a held context or outside one.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "random_scene.h"
#include "recording_surface.h"
#include "render/path_drawing.h"
#include "trace/bundle_trace.h"
#include "trace/ray_bundle.h"

namespace {

struct ViewCase {
    const char* name;
    int zoomSteps;  // wheel notches about (300, 200)
    HReal panX, panY;
    bool held;  // drawn inside one held context
};

void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

// Everything recorded of a drawing, bit for bit: the pens, the coordinates, the holds.
std::vector<unsigned char> Bytes(const RecordingSurface& s) {
    std::vector<unsigned char> out;
    for (const RecordedPrimitive& p : s.primitives) {
        for (const std::int32_t v : {std::int32_t(p.kind), std::int32_t(p.pen.Color), p.pen.Rgb,
                                     std::int32_t(p.pen.Style), std::int32_t(p.pen.Width)}) {
            const auto* b = reinterpret_cast<const unsigned char*>(&v);
            out.insert(out.end(), b, b + sizeof v);
        }
        for (const HReal& v : p.c) {
            const auto* b = reinterpret_cast<const unsigned char*>(&v);
            out.insert(out.end(), b, b + 10);
        }
        out.push_back(static_cast<unsigned char>(p.heldContexts));
    }
    out.push_back(static_cast<unsigned char>(s.acquired));
    out.push_back(static_cast<unsigned char>(s.released));
    return out;
}

class PathLinesTest : public ::testing::TestWithParam<ViewCase> {};

TEST_P(PathLinesTest, MadeWhileTracingAreTheCallsOfDrawPath) {
    const ViewCase& c = GetParam();
    RecordingSurface direct, made;
    ViewTransform view;
    view.ZoomAbout(300, 200, c.zoomSteps);
    view.PanBy(c.panX, c.panY);
    direct.view = made.view = view;
    auto root = random_scene::Scene(&direct, 41);
    std::vector<RayPath> paths;
    BundleTraceOptions options;
    options.threads = 4;
    options.prepare = [&](RayPath& path) { MakePathLines(*root, view, path, path.lines); };
    TraceBundle(*root, SceneLight(random_scene::Bundle(120)), options, [&](RayPath& path) {
        paths.push_back(path);
        return true;
    });
    ASSERT_FALSE(paths.empty());

    if (c.held) direct.H_GetDC();
    for (const RayPath& p : paths) DrawPath(*root, direct.view, direct, p);
    if (c.held) direct.H_ReleaseDC();
    if (c.held) made.H_GetDC();
    for (const RayPath& p : paths) DrawPathLines(made, p.lines, static_cast<ColorType>(p.color));
    if (c.held) made.H_ReleaseDC();

    ASSERT_GT(direct.primitives.size(), paths.size());
    EXPECT_EQ(made.primitives.size(), direct.primitives.size());
    EXPECT_TRUE(Bytes(made) == Bytes(direct));
}

INSTANTIATE_TEST_SUITE_P(Views, PathLinesTest,
                         ::testing::Values(ViewCase{"AsTheSceneIsHeld", 0, 0, 0, true},
                                           ViewCase{"AsTheSceneIsOneByOne", 0, 0, 0, false},
                                           ViewCase{"ZoomedInAndPannedHeld", 3, -140, 75, true},
                                           ViewCase{"ZoomedOutOneByOne", -5, 30, -20, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bundle traced and drawn in one call gives the launch's drawing.
TEST(TraceAndDrawBundleTest, DrawsWhatDrawPathDraws) {
    RecordingSurface direct, drawn;
    auto a = random_scene::Scene(&direct, 7);
    auto b = random_scene::Scene(&drawn, 7);
    const PRayParm rp = random_scene::Bundle(90);
    int taken = 0;
    direct.H_GetDC();
    TraceBundle(*a, SceneLight(rp), BundleTraceOptions{}, [&](RayPath& path) {
        DrawPath(*a, direct.view, direct, path);
        return true;
    });
    direct.H_ReleaseDC();
    drawn.H_GetDC();
    EXPECT_TRUE(TraceAndDrawBundle(*b, drawn.view, drawn, SceneLight(rp), 3,
                                   [&](RayPath&) { return ++taken > 0; }));
    drawn.H_ReleaseDC();
    EXPECT_EQ(taken, SceneLight(rp).RayCount());
    EXPECT_TRUE(Bytes(drawn) == Bytes(direct));
}

}  // namespace
