// SPDX-License-Identifier: GPL-3.0-or-later
// Tracing speed of the core: rays, segments and ray–surface tests per second.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <functional>
#include <vector>

#include "awake_threads.h"
#include "bare_tracer.h"
#include "bench_scenes.h"
#include "common/paired.h"
#include "foundation/geometry.h"
#include "render/path_drawing.h"
#include "scene/surface.h"
#include "trace/bundle_trace.h"
#include "trace/ray_tracer.h"

namespace {

int RaysOf(const PRayParm& rp) {
    int colours = 0;
    for (int c = 1; c <= 7; ++c) colours += rp.ColMas[c] ? 1 : 0;
    return (2 * (rp.KolvoRays / 2) + 1) * colours;
}

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The reference bundle's height in `rays` rays (an odd number).
PRayParm ReferenceBundleOf(int rays) {
    PRayParm rp = ReferenceBundle();
    rp.StepY = rp.StepY * rp.KolvoRays / (rays - 1);
    rp.KolvoRays = static_cast<std::uint16_t>(rays - 1);
    return rp;
}

// How the paths are taken on the calling thread.
enum class Taken {
    Drawn,    // as a launch draws them, onto a surface that counts the lines
    Counted,  // their segments only counted: what is left is the trace and the hand-off
};

// The bundle traced once on `threads` threads; its segments are counted on `surface`.
void TraceOnce(TLumoApp& root, CountingSurface& surface, const PRayParm& rp, int threads,
               Taken taken, BundleTraceTotals& totals) {
    surface.lines = 0;
    if (taken == Taken::Drawn) {
        TraceAndDrawBundle(
            root, surface.View(), surface, SceneLight(rp), threads, [](RayPath&) { return true; },
            &totals);
        return;
    }
    BundleTraceOptions options;
    options.threads = threads;
    TraceBundle(
        root, SceneLight(rp), options,
        [&](RayPath& path) {
            surface.lines += path.hits.size() + 1;
            return true;
        },
        &totals);
}

// The bundle as a launch traces and draws it, on `threads` threads.
void Trace(benchmark::State& state, TLumoApp& root, CountingSurface& surface, const PRayParm& rp,
           int threads = 1, Taken taken = Taken::Drawn) {
    std::uint64_t rays = 0, segments = 0, tests = 0;
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        BundleTraceTotals totals;
        TraceOnce(root, surface, rp, threads, taken, totals);
        segments += surface.lines;
        tests += totals.surfaceTests;
        rays += static_cast<std::uint64_t>(RaysOf(rp));
    }
    using benchmark::Counter;
    state.counters["rays/s"] = Counter(static_cast<double>(rays), Counter::kIsRate);
    state.counters["segments/s"] = Counter(static_cast<double>(segments), Counter::kIsRate);
    state.counters["tests/s"] = Counter(static_cast<double>(tests), Counter::kIsRate);
    state.counters["tests/ray"] = static_cast<double>(tests) / static_cast<double>(rays);
    // The processor time of every thread for a ray: what the threads cost beside the work,
    // whether or not the machine had the cores free.
    state.counters["cpu us/ray"] =
        (ProcessCpuSeconds() - cpuBefore) * 1e6 / static_cast<double>(rays);
}

void BM_ReferenceScene(benchmark::State& state) {
    CountingSurface surface;
    auto root = ReferenceScene(&surface);
    Trace(state, *root, surface, ReferenceBundle());
}
BENCHMARK(BM_ReferenceScene)->Unit(benchmark::kMillisecond);

// The reference bundle on 1, 2, 4, 8 threads and on every core (0); scripts/bench prints each
// as a multiple of the one-thread figure, next to the number of threads.
void BM_ReferenceThreads(benchmark::State& state) {
    CountingSurface surface;
    auto root = ReferenceScene(&surface);
    const int threads = static_cast<int>(state.range(0));
    Trace(state, *root, surface, ReferenceBundle(), threads);
    state.counters["threads"] = TraceThreads(threads);
}
BENCHMARK(BM_ReferenceThreads)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same curve with the paths only counted, not drawn (the drawing on the calling thread is
// not in it), for the reference bundle and for one of 1,001 rays over the same height.
void BM_ReferenceTraceThreads(benchmark::State& state) {
    CountingSurface surface;
    auto root = ReferenceScene(&surface);
    const int threads = static_cast<int>(state.range(0));
    const int rays = static_cast<int>(state.range(1));
    const PRayParm rp = ReferenceBundleOf(rays);
    Trace(state, *root, surface, rp, threads, Taken::Counted);
    state.counters["threads"] = TraceThreads(threads);
    state.counters["bundle"] = rays;
}
BENCHMARK(BM_ReferenceTraceThreads)
    ->ArgsProduct({{1, 2, 4, 8, 0}, {10001, 1001}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A bundle of 10,001 or 1,001 rays counted on one thread and then on every core, in turn:
// scripts/bench prints what every core makes of a thread from these.
void BM_ThreadsPaired(benchmark::State& state) {
    CountingSurface surface;
    auto root = ReferenceScene(&surface);
    const int rays = static_cast<int>(state.range(0));
    const PRayParm rp = ReferenceBundleOf(rays);
    Paired paired;
    for (auto _ : state) {
        BundleTraceTotals totals;
        paired.Time(
            state, [&] { TraceOnce(*root, surface, rp, 0, Taken::Counted, totals); },
            [&] { TraceOnce(*root, surface, rp, 1, Taken::Counted, totals); });
    }
    const int threads = TraceThreads(0);
    state.counters["threads"] = threads;
    state.counters["bundle"] = rays;
    state.counters["one thread rays/s"] = rays / paired.Second();
    state.counters["all cores rays/s"] = rays / paired.First();
    state.counters["per thread"] = paired.Ratio() / threads;
}
BENCHMARK(BM_ThreadsPaired)
    ->Arg(10001)
    ->Arg(1001)
    ->MinTime(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same bundles, back to back, on threads that never sleep (AwakeThreads), in runs as the
// bundle trace sizes them, each path traced and its hits counted: nothing of waking a thread
// or handing paths over is in it. scripts/bench prints it against the one-thread figure of
// the curve above: what the cores make of a bundle that short when no thread has to be woken.
void BM_AwakeThreads(benchmark::State& state) {
    CountingSurface surface;
    auto root = ReferenceScene(&surface);
    const int rays = static_cast<int>(state.range(0));
    const PRayParm rp = ReferenceBundleOf(rays);
    const int threads = TraceThreads(0);
    const SceneLight light(rp);
    const std::int64_t run = BundleRunRays(light.RayCount(), threads);
    root->Settle();
    struct alignas(64) Tracer {
        TraceContext ctx;
        RayPath path;
        std::uint64_t hits = 0;
    };
    std::vector<Tracer> tracers(static_cast<std::size_t>(threads));
    const std::function<void(std::int64_t, int)> trace = [&](std::int64_t k, int thread) {
        Tracer& t = tracers[static_cast<std::size_t>(thread)];
        PVec start;
        if (!light.Ray(k, t.path.source, t.path.index, t.path.color, start)) return;
        TraceRay(*root, start, t.ctx, t.path);
        t.hits += t.path.hits.size();
    };
    AwakeThreads awake(threads - 1);
    for (auto _ : state) awake.Run(light.RayCount(), run, trace);
    std::uint64_t hits = 0;
    for (const Tracer& t : tracers) hits += t.hits;
    benchmark::DoNotOptimize(hits);
    state.counters["threads"] = threads;
    state.counters["bundle"] = rays;
    state.counters["rays/s"] =
        benchmark::Counter(static_cast<double>(rays) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AwakeThreads)->Arg(10001)->Arg(1001)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RowOfComponents(benchmark::State& state) {
    CountingSurface surface;
    auto root = RowScene(&surface, static_cast<int>(state.range(0)));
    Trace(state, *root, surface, RowBundle());
}
BENCHMARK(BM_RowOfComponents)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// The floor to compare with: a bare loop that intersects a ray with every straight side and
// arc of the same scene in long double and keeps the nearest hit, nothing else.
HReal NearestBareHit(const BareScene& s, HReal px, HReal py, HReal dx, HReal dy) {
    HReal best = 1e200L;
    for (const auto& g : s.sides) {
        const HReal den = dx * g.u - dy * g.v;
        if (den == 0) continue;
        const HReal t = ((g.x - px) * g.u - (g.y - py) * g.v) / den;
        const HReal w = ((g.x - px) * dy - (g.y - py) * dx) / den;
        if (t > 1e-14L && w >= 0 && w <= 1 && t < best) best = t;
    }
    for (const auto& a : s.arcs) {
        const HReal ox = px - a.xc, oy = py - a.yc;
        const HReal b = ox * dx + oy * dy, c = ox * ox + oy * oy - a.r * a.r;
        const HReal disc = b * b - c;
        if (disc <= 0) continue;
        const HReal t = -b - std::sqrt(disc);
        if (t <= 1e-14L || t >= best) continue;
        const HReal x = ox + t * dx, y = oy + t * dy;
        if (a.cv * (y - a.ay) - a.cu * (x - a.ax) >= 0) best = t;
    }
    return best;
}

void BM_BareLoopFloor(benchmark::State& state) {
    CountingSurface surface;
    auto root = RowScene(&surface, static_cast<int>(state.range(0)));
    const BareScene bare = Flatten(*root);
    const std::size_t perRay = bare.sides.size() + bare.arcs.size();
    std::uint64_t tests = 0;
    HReal sink = 0;
    for (auto _ : state) {
        for (int i = 0; i <= 10000; ++i) {
            const HReal y = -80 + 0.016L * i;
            sink += NearestBareHit(bare, 0, y, 1, 0.00001L * i);
        }
        tests += 10001 * perRay;
    }
    benchmark::DoNotOptimize(sink);
    state.counters["tests/s"] =
        benchmark::Counter(static_cast<double>(tests), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareLoopFloor)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// The bundle through the bare loop; the count of its hits.
std::uint64_t BareBundle(const BareScene& bare, const PRayParm& rp, HReal& sink) {
    const int H = rp.KolvoRays / 2;
    std::uint64_t hits = 0;
    for (int I = -H; I <= H; ++I) {
        const HReal a = rp.AlRay + I * rp.StepAl;
        PVec ray;
        ray.X = rp.XBegRay + I * rp.StepX;
        ray.Y = rp.YBegRay + I * rp.StepY;
        ray.V = 10 * H_Cos(a);
        ray.U = 10 * H_Sin(a);
        ray.Color = col_1;
        PVec end;
        hits += static_cast<std::uint64_t>(BareTrace(bare, ray, end));
        sink += end.V;
    }
    return hits;
}

// The yardstick of the reference scene: the same bundle through the same surfaces, traced by
// the bare loop. scripts/bench prints BM_ReferenceScene's rays/s as a fraction of this.
void BM_BareReferenceTrace(benchmark::State& state) {
    CountingSurface surface;
    auto root = ReferenceScene(&surface);
    const BareScene bare = Flatten(*root);
    const PRayParm rp = ReferenceBundle();
    const int H = rp.KolvoRays / 2;
    std::uint64_t rays = 0, hits = 0;
    HReal sink = 0;
    for (auto _ : state) {
        hits += BareBundle(bare, rp, sink);
        rays += static_cast<std::uint64_t>(2 * H + 1);
    }
    benchmark::DoNotOptimize(sink);
    using benchmark::Counter;
    state.counters["rays/s"] = Counter(static_cast<double>(rays), Counter::kIsRate);
    // Each thread's own figure: the threads' counters are added up.
    state.counters["hits/ray"] =
        Counter(static_cast<double>(hits) / static_cast<double>(rays), Counter::kAvgThreads);
}
BENCHMARK(BM_BareReferenceTrace)->Unit(benchmark::kMillisecond);

// The reference scene as BM_ReferenceScene traces it and the bare loop, in turn: scripts/bench
// prints the first against its yardstick from these.
void BM_ReferencePaired(benchmark::State& state) {
    CountingSurface surface;
    auto root = ReferenceScene(&surface);
    const BareScene bare = Flatten(*root);
    const PRayParm rp = ReferenceBundle();
    const double rays = RaysOf(rp);
    HReal sink = 0;
    Paired paired;
    for (auto _ : state) {
        BundleTraceTotals totals;
        paired.Time(
            state, [&] { TraceOnce(*root, surface, rp, 1, Taken::Drawn, totals); },
            [&] { BareBundle(bare, rp, sink); });
    }
    benchmark::DoNotOptimize(sink);
    state.counters["rays/s"] = rays / paired.First();
    state.counters["bare rays/s"] = rays / paired.Second();
    state.counters["ratio"] = paired.Ratio();
}
BENCHMARK(BM_ReferencePaired)->MinTime(2)->UseManualTime()->Unit(benchmark::kMillisecond);
// The machine's own ceiling for the threads curve: the bare loop run whole on N threads at
// once, nothing shared between them, so that what it loses against N times one thread is the
// machine's (shared caches, memory, clocks), not the bundle's. scripts/bench prints it beside
// the curve.
BENCHMARK(BM_BareReferenceTrace)
    ->Threads(1)
    ->Threads(2)
    ->Threads(4)
    ->Threads(8)
    ->Threads(15)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
