// SPDX-License-Identifier: GPL-3.0-or-later
// lumo-trace's JSON of the reference bundle against its --stats, both on every core: what
// writing the paths costs beyond tracing them. The JSON goes to a sink that keeps nothing, so
// that no disk is measured.

#include <benchmark/benchmark.h>

#include <string_view>

#include "bench_scenes.h"
#include "common/paired.h"
#include "trace_report.h"

namespace {

long long Stats(TLumoApp& root, const PRayParm& rp) {
    return MeasureBundle(root, SceneLight(rp), 0).rays;
}

std::size_t Json(TLumoApp& root, const PRayParm& rp) {
    std::size_t bytes = 0;
    WriteBundleJson(root, SceneLight(rp), ReportOptions{}, [&](std::string_view piece) {
        bytes += piece.size();
        return true;
    });
    return bytes;
}

void BM_ToolStats(benchmark::State& state) {
    auto root = ReferenceScene(nullptr);
    const PRayParm rp = ReferenceBundle();
    long long rays = 0;
    for (auto _ : state) rays += Stats(*root, rp);
    state.counters["rays/s"] =
        benchmark::Counter(static_cast<double>(rays), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ToolStats)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ToolJson(benchmark::State& state) {
    auto root = ReferenceScene(nullptr);
    const PRayParm rp = ReferenceBundle();
    std::size_t bytes = 0;
    for (auto _ : state) bytes += Json(*root, rp);
    state.counters["bytes/s"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ToolJson)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two in turn: scripts/bench prints the JSON against --stats from these.
void BM_ToolPaired(benchmark::State& state) {
    auto root = ReferenceScene(nullptr);
    const PRayParm rp = ReferenceBundle();
    long long rays = 0;
    std::size_t bytes = 0;
    Paired paired;
    for (auto _ : state)
        paired.Time(
            state, [&] { rays += Stats(*root, rp); }, [&] { bytes += Json(*root, rp); });
    benchmark::DoNotOptimize(rays);
    benchmark::DoNotOptimize(bytes);
    state.counters["stats ms"] = paired.First() * 1e3;
    state.counters["json ms"] = paired.Second() * 1e3;
    state.counters["ratio"] = paired.Ratio();
}
BENCHMARK(BM_ToolPaired)->MinTime(2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
