// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the window: "Запуск луча" drawn on the canvas next to the same bundle traced
// headless, and one mouse step of an element drag in a small and a large scene.
//
// Run offscreen (QT_QPA_PLATFORM=offscreen); the figures are for reading, not asserts.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QAction>
#include <QMouseEvent>
#include <algorithm>
#include <cstdint>
#include <memory>

#include "common/paired.h"
#include "reference_scene.h"
#include "scene/lens.h"
#include "scene/plate.h"
#include "scene/scene_root.h"
#include "trace/bundle_trace.h"
#include "trace/ray_bundle.h"
#include "ui/commands.h"
#include "ui/main_window.h"
#include "window_launch.h"

namespace {

// Draws nothing: what is left is the tracing.
class SilentSurface : public TLumoWin {
protected:
    void DrawLine(const LumoPen&, HReal, HReal, HReal, HReal) override {}
    void DrawArc(const LumoPen&, HReal, HReal, HReal, HReal, HReal, HReal, HReal, HReal) override {}
};

constexpr double kRays = 65535.0 * 7;

std::unique_ptr<TWin> OpenWindow() {
    auto win = std::make_unique<TWin>();
    win->resize(1280, 860);
    win->show();
    QCoreApplication::processEvents();
    return win;
}

// The bundle on every core as lumo-trace traces it: the paths handed over in order and
// counted, nothing drawn. The count of their hits.
std::int64_t TraceHeadless(TLumoApp& root, const PRayParm& rp) {
    BundleTraceOptions options;
    options.threads = 0;
    std::int64_t hits = 0;
    TraceBundle(root, SceneLight(rp), options, [&](RayPath& path) {
        hits += static_cast<std::int64_t>(path.hits.size());
        return true;
    });
    return hits;
}

// The same bundle on the same cores as the window, traced headless.
void BM_HeadlessTrace(benchmark::State& state) {
    SilentSurface surface;
    TLumoApp root(&surface);
    FillReferenceScene(root);
    const PRayParm rp = ReferenceBundle();
    std::int64_t hits = 0;
    for (auto _ : state) hits += TraceHeadless(root, rp);
    benchmark::DoNotOptimize(hits);
    state.counters["rays/s"] = benchmark::Counter(kRays * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessTrace)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The menu command in the real window: the canvas redrawn, every segment painted, the canvas
// shown every 30 ms.
void BM_WindowLaunch(benchmark::State& state) {
    auto win = OpenWindow();
    FillReferenceScene(win->Scene());
    RP = ReferenceBundle();
    for (auto _ : state) {
        LaunchToEnd(*win);
    }
    state.counters["rays/s"] = benchmark::Counter(kRays * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
    // What keeping the last bundle's paths costs, and the peak of the whole process.
    const KeptBundle& kept = win->Launcher().LastBundle();
    state.counters["kept MB"] = static_cast<double>(kept.Bytes()) / 1e6;
    state.counters["kept B/hit"] = static_cast<double>(kept.Bytes()) /
                                   static_cast<double>(std::max<std::size_t>(kept.HitCount(), 1));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak MB"] = static_cast<double>(usage.ru_maxrss) / 1e3;
    RP = StartRayParm();
}
BENCHMARK(BM_WindowLaunch)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The headless trace and the window's launch in turn: scripts/bench prints the one against the
// other from these.
void BM_LaunchPaired(benchmark::State& state) {
    SilentSurface surface;
    TLumoApp root(&surface);
    FillReferenceScene(root);
    const PRayParm rp = ReferenceBundle();
    auto win = OpenWindow();
    FillReferenceScene(win->Scene());
    RP = rp;
    std::int64_t hits = 0;
    Paired paired;
    for (auto _ : state) {
        paired.Time(
            state, [&] { hits += TraceHeadless(root, rp); }, [&] { LaunchToEnd(*win); });
    }
    benchmark::DoNotOptimize(hits);
    state.counters["headless ms"] = paired.First() * 1e3;
    state.counters["window ms"] = paired.Second() * 1e3;
    state.counters["ratio"] = paired.Ratio();
    RP = StartRayParm();
}
BENCHMARK(BM_LaunchPaired)->Unit(benchmark::kMillisecond)->Iterations(7)->UseManualTime();

void SendMouse(QWidget* canvas, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held) {
    QMouseEvent event(type, at, canvas->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &event);
}

// One step of an element drag: the element erased, moved by a pixel and drawn dashed, and
// the area it covers brought to the screen. The other components are not touched, so a scene
// of 1,000 should cost what a scene of 10 costs.
void BM_DragStep(benchmark::State& state) {
    auto win = OpenWindow();
    TLumoApp& root = win->Scene();
    P4Angle square = TPlate::DefaultRecord();
    square.X2 = square.X3 = 20;
    square.Y3 = square.Y4 = 20;
    const int count = static_cast<int>(state.range(0));
    for (int k = 0; k < count; ++k) {
        const PCoord at{20 + 30.0L * (k % 40), 20 + 30.0L * (k / 40), 0};
        root.Insert(std::make_unique<TPlate>(&root, square, at));
    }
    win->ReDrawMenu();
    QCoreApplication::processEvents();

    QWidget* canvas = &win->Canvas();
    const PCoord last = root.GetEl(0)->Coord;
    QPoint at(static_cast<int>(last.X) + 10, static_cast<int>(last.Y) + 10);
    SendMouse(canvas, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    int step = 1;
    for (auto _ : state) {
        at.rx() += step;
        step = -step;
        SendMouse(canvas, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Off the press point's row and column, so that the release opens no panel.
    SendMouse(canvas, QEvent::MouseButtonRelease, at + QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
    state.counters["components"] = count;
}
BENCHMARK(BM_DragStep)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
