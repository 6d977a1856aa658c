// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of one crossed component, kind by kind: a row of 100 components of one kind along
// +x, crossed by parallel rays that pass through every one of them, traced on one thread.
// The plate is the reference row; the time per crossing of each row is its figure.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "foundation/geometry.h"
#include "scene/flat_mirror.h"
#include "scene/ideal_elements.h"
#include "scene/plate.h"
#include "scene/polygon.h"
#include "scene/ray_sources.h"
#include "scene/round_glass.h"
#include "scene/scene_root.h"
#include "trace/ray_tracer.h"

namespace {

constexpr int kComponents = 100;
constexpr HReal kSpacing = 100;

struct KindRow {
    const char* name;
    // Component i of the row, centred on (i · kSpacing, 0), some 50 across.
    std::function<std::unique_ptr<TGroup>(TLumoApp& root, int i)> make;
    // Something that stands beside component i and is not crossed, if anything.
    std::function<std::unique_ptr<TGroup>(TLumoApp& root, int i)> beside = {};
};

P4Angle Block() {
    P4Angle b;
    b.X1 = -25, b.Y1 = -50, b.X2 = 25, b.Y2 = -50, b.X3 = 25, b.Y3 = 50, b.X4 = -25, b.Y4 = 50;
    b.T1 = b.T2 = b.T3 = b.T4 = type_Refraction;
    b.Ind = 2;
    return b;
}

PPolygon BlockPolygon() {
    const P4Angle b = Block();
    return PPolygon{OutlineOf(b), b.Ind};
}

// A regular hexagon 50 across between two upright sides, which the rays cross square on.
PPolygon Hexagon() {
    PPolygon p;
    p.Ind = 2;
    for (int k = 0; k < 6; ++k)
        p.Corners.push_back({25 / H_Cos(30) * H_Cos(30 + 60 * k),
                             25 / H_Cos(30) * H_Sin(30 + 60 * k), type_Refraction});
    return p;
}

PRoundGlass Disc(HReal chord) {
    PRoundGlass d;
    d.Rad = 25, d.Chord = chord, d.ArcType = d.FlatType = type_Refraction, d.Ind = 2;
    return d;
}

PCoord At(int i) { return PCoord{i * kSpacing, 0, 0}; }

const std::vector<KindRow>& Rows() {
    static const std::vector<KindRow> rows = {
        {"plate", [](TLumoApp& r, int i) { return std::make_unique<TPlate>(&r, Block(), At(i)); }},
        {"polygon_4",
         [](TLumoApp& r, int i) { return std::make_unique<TPolygon>(&r, BlockPolygon(), At(i)); }},
        {"polygon_6",
         [](TLumoApp& r, int i) { return std::make_unique<TPolygon>(&r, Hexagon(), At(i)); }},
        {"round_disc",
         [](TLumoApp& r, int i) { return std::make_unique<TRoundGlass>(&r, Disc(25), At(i)); }},
        {"round_half",
         [](TLumoApp& r, int i) { return std::make_unique<TRoundGlass>(&r, Disc(0), At(i)); }},
        // A weak thin lens, 100 across, keeps the rays near the axis of the row.
        {"thin_lens",
         [](TLumoApp& r, int i) {
             return std::make_unique<TThinLens>(&r, PIdealBuf{1e5L, 100}, At(i));
         }},
        // Flat mirrors in a staircase, turned ±45° in turn: the rays go down and along again
        // from one to the next, meeting every one of them.
        {"flat_mirror",
         [](TLumoApp& r, int i) {
             const HReal step = (i / 2) * kSpacing;
             const PCoord at =
                 i % 2 == 0 ? PCoord{step, step, -45} : PCoord{step, step + kSpacing, 135};
             return std::make_unique<TFlatMirror>(&r, PFlatMirror{50, 1}, at);
         }},
        // The plates with a point source between each two on the rays' way, which no ray
        // meets: the cost of a crossing must stay the plate's.
        {"plate_among_sources",
         [](TLumoApp& r, int i) { return std::make_unique<TPlate>(&r, Block(), At(i)); },
         [](TLumoApp& r, int i) {
             PPointSource fan{30, 3, {}};
             fan.Colors[1] = 1;
             return std::make_unique<TPointSource>(&r, fan,
                                                   PCoord{i * kSpacing + kSpacing / 2, 0, 0});
         }},
    };
    return rows;
}

void BM_CrossedComponent(benchmark::State& state) {
    const KindRow& row = Rows()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(row.name);
    TLumoApp root(nullptr);
    for (int i = 0; i < kComponents; ++i) {
        root.Insert(row.make(root, i));
        if (row.beside) root.Insert(row.beside(root, i));
    }
    root.Settle();
    // Rays near the axis, each through every component of the row: the round glasses, some
    // 50 across, are lenses a row of which keeps paraxial rays near its axis.
    std::vector<PVec> rays;
    for (int k = -10; k <= 10; ++k) {
        PVec r;
        r.X = -100, r.Y = k * 0.15L, r.V = 1, r.U = 0, r.Color = 1 + (k + 10) % 7;
        rays.push_back(r);
    }
    TraceContext ctx;
    RayPath path;
    std::uint64_t crossings = 0;
    for (auto _ : state) {
        for (const PVec& r : rays) {
            ctx.NewRay();
            path.hits.clear();
            TraceRay(root, r, ctx, path);
            for (const HitRecord& h : path.hits) crossings += h.entering ? 1 : 0;
        }
    }
    if (crossings < std::uint64_t(state.iterations()) * rays.size() * kComponents)
        state.SkipWithError("a ray did not cross every component");
    state.counters["crossings"] = benchmark::Counter(
        static_cast<double>(crossings), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_CrossedComponent)
    ->DenseRange(0, static_cast<int>(Rows().size()) - 1)
    ->Unit(benchmark::kMillisecond);
