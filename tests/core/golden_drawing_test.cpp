// SPDX-License-Identifier: GPL-3.0-or-later
// Every drawing call of a launch, pen, pixels to 21 digits and held contexts, against the
// committed record: of each example scene with its bundle, and of a large random scene.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "fixture_files.h"
#include "persistence/ray_file.h"
#include "persistence/text_file.h"
#include "random_scene.h"
#include "recording_surface.h"
#include "render/scene_renderer.h"
#include "scene/scene_root.h"
#include "trace/ray_bundle.h"

namespace {

const std::string kExamples = LUMO_EXAMPLES_DIR;
const std::string kFixtures = LUMO_FIXTURES_DIR "/drawing/";

std::string Real(HReal v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.21Lg", v);
    return buf;
}

// One line a call: L or A, colour, RGB, style, width, held contexts, then the pixels.
std::string DrawingText(const RecordingSurface& s) {
    std::string out;
    for (const RecordedPrimitive& p : s.primitives) {
        const bool arc = p.kind == RecordedPrimitive::Arc;
        out += arc ? "A " : "L ";
        out += std::to_string(p.pen.Color) + " " + std::to_string(p.pen.Rgb) + " " +
               std::to_string(p.pen.Style) + " " + std::to_string(p.pen.Width) + " " +
               std::to_string(p.heldContexts);
        for (int k = 0; k < (arc ? 8 : 4); ++k) out += " " + Real(p.c[k]);
        out += "\n";
    }
    out += "contexts " + std::to_string(s.acquired) + " " + std::to_string(s.released) + "\n";
    return out;
}

void CompareWithFixture(const std::string& name, const std::string& made) {
    const std::string path = kFixtures + name + ".txt";
    if (RewritingFixtures()) {
        ASSERT_TRUE(WriteFixture(path, made)) << path;
        return;
    }
    const auto kept = ReadFixture(path);
    ASSERT_TRUE(kept) << path << " is missing: run with LUMO_WRITE_FIXTURES=1";
    if (*kept == made) return;
    // The first line that differs says more than two megabytes of text.
    std::size_t line = 1, k = 0;
    while (k < kept->size() && k < made.size() && (*kept)[k] == made[k])
        if (made[k++] == '\n') ++line;
    ADD_FAILURE() << name << ": the drawing differs from line " << line;
}

class ExampleDrawingTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ExampleDrawingTest, LaunchDrawsAsRecorded) {
    RecordingSurface surface;
    FileName = kExamples + "/" + GetParam() + ".lum";
    const auto root = TLumoApp::Load(&surface);
    ASSERT_EQ(root->LoadReport.Outcome, TLumoApp::LoadOutcome::Clean);
    ASSERT_GT(root->GetCount(), 0);
    PRayParm rp = StartRayParm();
    ASSERT_TRUE(LoadRayFile(kExamples + "/" + GetParam() + ".RAY", rp));
    ASSERT_TRUE(StartRay(*root, SceneLight(rp)));
    CompareWithFixture(GetParam(), DrawingText(surface));
}

// A view zoomed in and panned, then stepped back to zoom 1 at the origin, draws every pixel
// exactly as no view does.
TEST_P(ExampleDrawingTest, ViewBackAtOneDrawsAsRecorded) {
    RecordingSurface surface;
    ASSERT_TRUE(surface.view.ZoomAbout(317, 211, 5));
    ASSERT_TRUE(surface.view.PanBy(-40, 13));
    ASSERT_TRUE(surface.view.ZoomAbout(500, 400, -5));
    ASSERT_TRUE(surface.view.PanBy(-surface.view.PanX(), -surface.view.PanY()));
    ASSERT_TRUE(surface.view.Identity());
    FileName = kExamples + "/" + GetParam() + ".lum";
    const auto root = TLumoApp::Load(&surface);
    ASSERT_GT(root->GetCount(), 0);
    PRayParm rp = StartRayParm();
    ASSERT_TRUE(LoadRayFile(kExamples + "/" + GetParam() + ".RAY", rp));
    ASSERT_TRUE(StartRay(*root, SceneLight(rp)));
    CompareWithFixture(GetParam(), DrawingText(surface));
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleDrawingTest,
                         ::testing::Values("lens_focus", "mirror_focus", "plate_shift",
                                           "prism_dispersion", "right_angle_prism", "telescope"));

// On one thread and on eight: the drawing follows the bundle's order either way.
class RandomSceneDrawingTest : public ::testing::TestWithParam<int> {};

TEST_P(RandomSceneDrawingTest, LaunchDrawsAsRecorded) {
    RecordingSurface surface;
    const auto root = random_scene::Scene(&surface, 7);
    // Recorded before rays knew their medium: its overlapping and nested bodies in air.
    root->TraceEveryBodyInAir(true);
    const PRayParm rp = random_scene::Bundle();
    ASSERT_TRUE(StartRay(*root, SceneLight(rp), nullptr, GetParam()));
    // The scene is there to reach every way a ray ends; a fixture without them pins too little.
    int limit = 0, stopped = 0;
    struct Ends : BundleObserver {
        int* limit;
        int* stopped;
        void RayFinished(RayEnd end, const PVec&) override {
            *limit += end == RayEnd::Limit;
            *stopped += end == RayEnd::Stopped;
        }
    } ends;
    ends.limit = &limit, ends.stopped = &stopped;
    RecordingSurface again;
    SceneRenderer(*root, again, again.View()).Launch(SceneLight(rp), &ends);
    EXPECT_GT(limit, 0);
    EXPECT_GT(stopped, 0);
    CompareWithFixture("random_scene", DrawingText(surface));
}

INSTANTIATE_TEST_SUITE_P(Threads, RandomSceneDrawingTest, ::testing::Values(1, 8),
                         [](const auto& info) { return std::to_string(info.param); });

// The unrounded path of every ray of the random scene: its hits, its end and its last record.
struct PathText : BundleObserver {
    std::string text;
    void RayStarted(int index, int color, const PVec& ray) override {
        text += "ray " + std::to_string(index) + " " + std::to_string(color) + " " + Real(ray.X) +
                " " + Real(ray.Y) + " " + Real(ray.V) + " " + Real(ray.U) + "\n";
    }
    void SurfaceHit(HReal x, HReal y) override { text += Real(x) + " " + Real(y) + "\n"; }
    void RayFinished(RayEnd end, const PVec& last) override {
        text += "end " + std::to_string(static_cast<int>(end)) + " " + Real(last.X) + " " +
                Real(last.Y) + " " + Real(last.V) + " " + Real(last.U) + "\n";
    }
};

TEST(RandomScenePathTest, PathsAreAsRecorded) {
    const auto root = random_scene::Scene(nullptr, 7);
    root->TraceEveryBodyInAir(true);  // as the drawing above
    PathText paths;
    ASSERT_TRUE(StartRay(*root, SceneLight(random_scene::Bundle()), &paths));
    CompareWithFixture("random_scene_paths", paths.text);
}

}  // namespace
