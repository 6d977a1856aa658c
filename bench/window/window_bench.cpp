// Speed of the window: "Запуск луча" drawn on the canvas next to the same bundle traced
// headless, and one mouse step of an element drag in a small and a large scene.
//
// Run offscreen (QT_QPA_PLATFORM=offscreen); the figures are for reading, not asserts.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <memory>

#include <sys/resource.h>

#include "scene/lens.h"
#include "scene/plate.h"
#include "scene/scene_root.h"
#include "trace/ray_bundle.h"
#include "ui/commands.h"
#include "ui/element_buffers.h"
#include "ui/main_window.h"

namespace {

// Draws nothing: what is left is the tracing.
class SilentSurface : public TLumoWin {
protected:
    void DrawLine(const LumoPen&, HReal, HReal, HReal, HReal) override {}
    void DrawArc(const LumoPen&, HReal, HReal, HReal, HReal, HReal, HReal, HReal, HReal) override {}
};

// A plate of glass 2 with corners (0, -100), (50, -100), (50, 100), (0, 100) at (200, 400)
// and the start-value lens 165 units to its right.
void FillReferenceScene(TLumoApp& root) {
    P4Angle plate;
    plate.X1 = 0, plate.Y1 = -100, plate.X2 = 50, plate.Y2 = -100;
    plate.X3 = 50, plate.Y3 = 100, plate.X4 = 0, plate.Y4 = 100;
    plate.T1 = plate.T2 = plate.T3 = plate.T4 = type_Refraction;
    plate.Ind = 2;
    root.Insert(std::make_unique<TPlate>(&root, plate, PCoord{200, 400, 0}));
    root.Insert(std::make_unique<TLens>(&root, StartBufLens(), PCoord{365, 400, 0}));
}

// 65,535 parallel rays in all seven colours from x 100 heading +x, y over 400 ± 90.
PRayParm ReferenceBundle() {
    PRayParm rp = StartRayParm();
    rp.KolvoRays = 65534;
    rp.XBegRay = 100;
    rp.YBegRay = 400;
    rp.AlRay = 0;
    rp.StepY = 180.0L / 65534;
    for (int c = 1; c <= 7; ++c) rp.ColMas[c] = 1;
    return rp;
}

constexpr double kRays = 65535.0 * 7;

std::unique_ptr<TWin> OpenWindow() {
    auto win = std::make_unique<TWin>();
    win->resize(1280, 860);
    win->show();
    QCoreApplication::processEvents();
    return win;
}

// The same bundle on the same cores as the window, drawn onto nothing.
void BM_HeadlessTrace(benchmark::State& state) {
    SilentSurface surface;
    TLumoApp root(&surface);
    FillReferenceScene(root);
    const PRayParm rp = ReferenceBundle();
    for (auto _ : state) StartRay(root, rp, nullptr, 0);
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
    QAction* launch = win->Command(cm_Ray);
    for (auto _ : state) {
        launch->trigger();
        QCoreApplication::processEvents();
    }
    state.counters["rays/s"] = benchmark::Counter(kRays * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
    // What keeping the last bundle's paths costs, and the peak of the whole process.
    const KeptBundle& kept = win->LastBundle();
    state.counters["kept MB"] = static_cast<double>(kept.Bytes()) / 1e6;
    state.counters["kept B/hit"] =
        static_cast<double>(kept.Bytes()) / static_cast<double>(std::max<std::size_t>(kept.HitCount(), 1));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak MB"] = static_cast<double>(usage.ru_maxrss) / 1e3;
    RP = StartRayParm();
}
BENCHMARK(BM_WindowLaunch)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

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
    P4Angle square = StartBufPlate();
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

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
