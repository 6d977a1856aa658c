// lumo-trace's JSON of the reference bundle against its --stats, both on every core: what
// writing the paths costs beyond tracing them. The JSON goes to a sink that keeps nothing, so
// that no disk is measured.

#include <benchmark/benchmark.h>

#include <string_view>

#include "bench_scenes.h"
#include "trace_report.h"

namespace {

void BM_ToolStats(benchmark::State& state) {
    auto root = ReferenceScene(nullptr);
    const PRayParm rp = ReferenceBundle();
    long long rays = 0;
    for (auto _ : state) rays += MeasureBundle(*root, rp, 0).rays;
    state.counters["rays/s"] =
        benchmark::Counter(static_cast<double>(rays), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ToolStats)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ToolJson(benchmark::State& state) {
    auto root = ReferenceScene(nullptr);
    const PRayParm rp = ReferenceBundle();
    std::size_t bytes = 0;
    for (auto _ : state) {
        WriteBundleJson(*root, rp, ReportOptions{}, [&](std::string_view piece) {
            bytes += piece.size();
            return true;
        });
    }
    state.counters["bytes/s"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ToolJson)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
