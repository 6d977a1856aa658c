// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the view and of live tracing in the real window, offscreen:
// - one frame of dragging the lens of a ten-component scene with "Трассировать при
//   перемещении" on and a bundle of 10,001 rays: the drag step, the trace on every core and
//   the drawing of every ray;
// - a zoom step with the largest kept bundle (65,535 rays in seven colours through the
//   reference scene), next to drawing the same paths once they are traced.
// The figures are for reading (scripts/bench prints them), never asserts.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <memory>
#include <vector>

#include "reference_scene.h"
#include "render/path_drawing.h"
#include "render/scene_renderer.h"
#include "scene/lens.h"
#include "scene/plate.h"
#include "scene/scene_root.h"
#include "trace/bundle_trace.h"
#include "trace/ray_bundle.h"
#include "ui/commands.h"
#include "ui/main_window.h"
#include "window_launch.h"

namespace {

std::unique_ptr<TWin> OpenWindow() {
    auto win = std::make_unique<TWin>();
    win->resize(1280, 860);
    win->show();
    QCoreApplication::processEvents();
    return win;
}

void SendMouse(QWidget* canvas, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held) {
    QMouseEvent event(type, at, canvas->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &event);
}

QAction* ViewItem(TWin& win, const QString& text) {
    for (QAction* a : win.ViewMenu()->actions())
        if (a->text() == text) return a;
    return nullptr;
}

// Ten components along the axis y = 400: the lens to be dragged first, then plates and lenses
// taking turns, each a little off the axis so the rays cross all of them.
void FillTenComponents(TLumoApp& root) {
    P4Angle plate = TPlate::DefaultRecord();
    plate.X2 = plate.X3 = 30;
    plate.Y3 = plate.Y4 = 240;
    for (int k = 9; k >= 1; --k) {
        const HReal x = 220 + 95.0L * k;
        if (k % 2)
            root.Insert(
                std::make_unique<TPlate>(&root, plate, PCoord{x, 280 + 3.0L * k, 4.0L * k}));
        else
            root.Insert(std::make_unique<TLens>(&root, TLens::DefaultRecord(),
                                                PCoord{x, 400 + 2.0L * k, 0}));
    }
    root.Insert(std::make_unique<TLens>(&root, TLens::DefaultRecord(), PCoord{200, 400, 0}));
}

// 10,001 parallel red rays over y 400 ± 60, heading +x.
PRayParm TenThousandRays() {
    PRayParm rp = StartRayParm();
    rp.KolvoRays = 10000;
    rp.XBegRay = 20;
    rp.YBegRay = 400;
    rp.AlRay = 0;
    rp.StepY = 120.0L / 10000;
    return rp;
}

void BM_LiveDragFrame(benchmark::State& state) {
    auto win = OpenWindow();
    FillTenComponents(win->Scene());
    RP = TenThousandRays();
    LaunchToEnd(*win);
    ViewItem(*win, QStringLiteral("Трассировать при перемещении"))->setChecked(true);
    QCoreApplication::processEvents();
    QWidget* canvas = &win->Canvas();
    // A pixel near the lens's origin that picks it.
    QPoint at(-1, -1);
    for (int dx = -60; dx <= 60 && at.x() < 0; dx += 2) {
        int picked = -1;
        if (win->Scene().MouseInt(200 + dx, 400, picked) && picked == 0) at = QPoint(200 + dx, 400);
    }
    if (at.x() < 0) {
        state.SkipWithError("no pixel picks the lens");
        return;
    }
    SendMouse(canvas, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    int step = 1, whole = 0;
    for (auto _ : state) {
        at.ry() += step;
        step = -step;
        SendMouse(canvas, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        // A frame that ran out of its time shows only part of the bundle.
        whole += win->Launcher().RaysCurrent();
    }
    SendMouse(canvas, QEvent::MouseButtonRelease, at + QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["rays"] = 10001;
    state.counters["whole"] = static_cast<double>(whole) / static_cast<double>(state.iterations());
    RP = StartRayParm();
}
BENCHMARK(BM_LiveDragFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// A zoom step in and out by turns, about the canvas's centre: the canvas cleared, the scene
// and every kept ray drawn again, and shown.
void BM_ZoomStepKeptBundle(benchmark::State& state) {
    auto win = OpenWindow();
    FillReferenceScene(win->Scene());
    RP = ReferenceBundle();
    LaunchToEnd(*win);
    QCoreApplication::processEvents();
    int notches = 1;
    for (auto _ : state) {
        win->View().ZoomStep(notches);
        notches = -notches;
        QCoreApplication::processEvents();
    }
    state.counters["rays"] = 65535.0 * 7;
    RP = StartRayParm();
}
BENCHMARK(BM_ZoomStepKeptBundle)->Unit(benchmark::kMillisecond)->Iterations(6)->UseRealTime();

// Every `every`-th path of the reference bundle through `root`, traced on every core.
std::vector<RayPath> ReferencePaths(TLumoApp& root, std::size_t every) {
    std::vector<RayPath> paths;
    BundleTraceOptions options;
    options.threads = 0;
    std::size_t seen = 0;
    TraceBundle(root, SceneLight(ReferenceBundle()), options, [&](RayPath& p) {
        if (seen++ % every == 0) paths.push_back(std::move(p));
        return true;
    });
    return paths;
}

// The same paths drawn on the canvas right after they are traced: the scene drawn, then
// every path, as a launch draws them; the tracing itself is left out of the time.
void BM_DrawTracedBundle(benchmark::State& state) {
    auto win = OpenWindow();
    TLumoApp& root = win->Scene();
    FillReferenceScene(root);
    const std::vector<RayPath> paths = ReferencePaths(root, 1);
    LumoCanvas& canvas = win->Canvas();
    for (auto _ : state) {
        canvas.Clear();
        canvas.H_GetDC();
        SceneRenderer renderer(root, canvas, canvas.View());
        renderer.DrawElements();
        for (const RayPath& p : paths) renderer.DrawPath(p);
        canvas.H_ReleaseDC();
        canvas.ShowDirty();
        QCoreApplication::processEvents();
    }
    state.counters["rays"] = static_cast<double>(paths.size());
}
BENCHMARK(BM_DrawTracedBundle)->Unit(benchmark::kMillisecond)->Iterations(6)->UseRealTime();

// What the tracing threads add to each path of a launch, on one thread: its lines made and cut
// for the canvas. A thread does it right after the trace, with the path in its cache: a
// few hundred paths from all over the bundle, again and again, stand for them.
void BM_CutPathLines(benchmark::State& state) {
    auto win = OpenWindow();
    TLumoApp& root = win->Scene();
    FillReferenceScene(root);
    const std::vector<RayPath> paths = ReferencePaths(root, 1789);
    LumoCanvas& canvas = win->Canvas();
    const std::unique_ptr<LineCutter> cutter = canvas.MakeLineCutter();
    const ViewTransform view = canvas.View();
    ThinCutRule rules[8];
    for (int c = 1; c <= 7; ++c)
        cutter->ThinRule(static_cast<ColorType>(c), style_Ray, thik_Ray, rules[c]);
    std::vector<ThinLine> lines;
    std::size_t count = 0;
    for (auto _ : state) {
        for (const RayPath& p : paths) {
            lines.resize(CutLinesAtMost(p));
            count += CutPathInto(root, view, *cutter, rules[p.color], p, lines.data());
        }
    }
    benchmark::DoNotOptimize(count);
    state.counters["lines"] =
        benchmark::Counter(static_cast<double>(count) / static_cast<double>(state.iterations()));
    state.counters["ns/line"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CutPathLines)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
