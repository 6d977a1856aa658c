// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/kept_drawing.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/thread_pool.h"
#include "render/path_drawing.h"
#include "render/ray_surface.h"
#include "render/run_lines.h"
#include "scene/scene_root.h"
#include "trace/bundle_trace.h"
#include "trace/kept_bundle.h"

namespace {

// Kept rays drawn again a batch at a time: the lines of each piece of the batch made and cut
// for the surface on the pool's threads, as a launch makes a run's, then handed to the surface
// in order on the calling thread.
constexpr std::size_t kPiece = 64;

// Fewer kept rays than this are drawn on the calling thread alone.
constexpr std::size_t kDrawTogetherFrom = 4096;
// Rays whose lines are made at a time.
constexpr std::size_t kDrawBatch = 16384;

}  // namespace

void DrawKeptBundle(const KeptBundle& kept, const TLumoApp& App, const ViewTransform& view,
                    TLumoWin& surface) {
    // DrawPath's calls, a path's lines handed over together.
    const std::size_t count = kept.RayCount();
    auto* const cutting = dynamic_cast<RaySurface*>(&surface);
    const std::unique_ptr<LineCutter> cutter = cutting ? cutting->MakeLineCutter() : nullptr;
    const int helpers = TraceThreads(0) - 1;
    if (!cutter || count < kDrawTogetherFrom || helpers < 1) {
        std::vector<PixelLine> lines;
        for (std::size_t i = 0; i < count; ++i)
            DrawPathAlone(App, view, surface, kept.Path(i), lines);
        return;
    }
    std::vector<CutLines> pieces((std::min(count, kDrawBatch) + kPiece - 1) / kPiece);
    // Each thread's paths, kept from piece to piece.
    std::vector<std::vector<RayPath>> paths(static_cast<std::size_t>(helpers) + 1);
    const std::vector<char> traced(kPiece, 1);
    std::vector<PixelLine> lines;
    for (std::size_t first = 0; first < count; first += kDrawBatch) {
        const std::size_t n = std::min(kDrawBatch, count - first);
        ParallelFor(static_cast<std::int64_t>(n), kPiece, helpers,
                    [&](std::int64_t begin, std::int64_t end, int worker) {
                        std::vector<RayPath>& own = paths[static_cast<std::size_t>(worker)];
                        own.resize(kPiece);
                        const auto k = static_cast<std::size_t>(begin);
                        const auto rays = static_cast<std::size_t>(end - begin);
                        for (std::size_t i = 0; i < rays; ++i) kept.PathInto(first + k + i, own[i]);
                        MakeRunLines(App, view, *cutter, own.data(), traced.data(),
                                     static_cast<int>(rays), pieces[k / kPiece]);
                    });
        for (std::size_t k = 0; k < n; k += kPiece) {
            if (cutting->LumoCutLines(pieces[k / kPiece], 1, style_Ray, thik_Ray)) continue;
            // Not cut for the surface as it is: each ray's lines by themselves.
            for (std::size_t i = first + k; i < first + std::min(n, k + kPiece); ++i)
                DrawPathAlone(App, view, surface, kept.Path(i), lines);
        }
    }
}
