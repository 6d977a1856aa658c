// SPDX-License-Identifier: GPL-3.0-or-later
// Rays drawn on an image through lines cut ahead on other threads, at a launch and when the
// kept rays are drawn again, give the very image of drawing every path line by line, also
// when the image is changed for another in the middle of the bundle.

#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "random_scene.h"
#include "render/painter_surface.h"
#include "render/scene_renderer.h"
#include "scene/scene_root.h"
#include "trace/bundle_trace.h"
#include "trace/kept_bundle.h"
#include "trace/ray_bundle.h"

namespace {

constexpr int kWidth = 1100, kHeight = 760;

struct CutCase {
    const char* name;
    int threads;
    int changeAfter;     // paths handed over before the image is changed; -1: never
    int stopAfter = -1;  // paths handed over before the bundle is stopped; -1: never
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

QImage Blank(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Keeps the launch as the window does and changes the surface's image after so many paths.
struct Launch : BundleObserver {
    Launch(KeptBundle& kept, const PRayParm& rp, PainterSurface& surface, QImage& second, int after,
           int stop)
        : filler(kept, SceneLight(rp)),
          surface(surface),
          second(second),
          after(after),
          stop(stop) {}
    bool FollowsRays() const override { return false; }
    void Traced(const RayPath& path) const override { filler.Put(path); }
    void PathTraced(RayPath& path) override { filler.Taken(path); }
    bool KeepGoing() override {
        if (++done == after) surface.SetDevice(&second);
        return done != stop;
    }
    KeptBundle::Filler filler;
    PainterSurface& surface;
    QImage& second;
    int after, stop, done = 0;
};

class CutLinesTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutLinesTest, DrawsAsLineByLine) {
    const CutCase& c = GetParam();
    QImage first = Blank(kWidth, kHeight), second = Blank(kWidth - 130, kHeight + 40);
    PainterSurface surface(&first);
    const auto root = random_scene::Scene(&surface, 3);
    const PRayParm rp = random_scene::Bundle(2000);  // three colours: 6,003 rays
    KeptBundle kept;
    surface.H_GetDC();
    root->Draw();
    {
        Launch launch(kept, rp, surface, second, c.changeAfter, c.stopAfter);
        ASSERT_EQ(StartRay(*root, SceneLight(rp), &launch, c.threads), c.stopAfter < 0);
    }
    surface.H_ReleaseDC();
    surface.SetDevice(nullptr);

    // The same paths traced on one thread, every line drawn by itself.
    QImage wantFirst = Blank(kWidth, kHeight), wantSecond = Blank(kWidth - 130, kHeight + 40);
    PainterSurface plain(&wantFirst);
    SceneRenderer onPlain(*root, plain, plain.View());
    plain.H_GetDC();
    onPlain.DrawElements();
    int done = 0;
    BundleTraceOptions one;
    TraceBundle(*root, SceneLight(rp), one, [&](RayPath& path) {
        onPlain.DrawPath(path);
        if (++done == c.changeAfter) plain.SetDevice(&wantSecond);
        return done != c.stopAfter;
    });
    plain.H_ReleaseDC();
    plain.SetDevice(nullptr);
    EXPECT_TRUE(first == wantFirst);
    EXPECT_TRUE(second == wantSecond);
    EXPECT_NE(wantFirst, Blank(kWidth, kHeight));

    // The kept rays drawn again over the scene, and the same paths drawn line by line.
    QImage again = Blank(kWidth, kHeight), want = Blank(kWidth, kHeight);
    PainterSurface redraw(&again);
    SceneRenderer onRedraw(*root, redraw, redraw.View());
    redraw.H_GetDC();
    onRedraw.DrawElements();
    onRedraw.DrawKept(kept);
    redraw.H_ReleaseDC();
    PainterSurface byLine(&want);
    SceneRenderer onByLine(*root, byLine, byLine.View());
    byLine.H_GetDC();
    onByLine.DrawElements();
    for (std::size_t i = 0; i < kept.RayCount(); ++i) onByLine.DrawPath(kept.Path(i));
    byLine.H_ReleaseDC();
    EXPECT_EQ(kept.RayCount(), c.stopAfter < 0 ? 6003u : static_cast<std::size_t>(c.stopAfter));
    EXPECT_TRUE(again == want);
}

INSTANTIATE_TEST_SUITE_P(Launches, CutLinesTest,
                         ::testing::Values(CutCase{"OneThread", 1, -1},
                                           CutCase{"FourThreads", 4, -1},
                                           CutCase{"ImageChangedMidway", 4, 2500},
                                           CutCase{"StoppedMidway", 4, -1, 3333}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
