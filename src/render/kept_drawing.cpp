// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/kept_drawing.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "render/path_drawing.h"
#include "render/ray_surface.h"
#include "render/run_lines.h"
#include "scene/scene_root.h"
#include "trace/bundle_trace.h"
#include "trace/kept_bundle.h"
#include "trace/trace_pool.h"

namespace {

// Kept rays drawn again a batch at a time: the lines of each piece of the batch made and cut
// for the surface on the pool's threads, as a launch makes a run's, then handed to the surface
// in order on the calling thread.
class BatchLines final : public PoolJob {
public:
    static constexpr std::size_t kPiece = 64;

    BatchLines(const KeptBundle& kept, const TLumoApp& App, const ViewTransform& view,
               const LineCutter& cutter, std::vector<CutLines>& pieces)
        : kept_(kept), app_(App), view_(view), cutter_(cutter), pieces_(pieces) {}

    void Start(std::size_t first, std::size_t count) {
        first_ = first;
        count_ = count;
        next_.store(0);
        done_.store(0);
    }

    void Work() override {
        std::vector<RayPath> paths(kPiece);
        const std::vector<char> traced(kPiece, 1);
        for (std::size_t k = next_.fetch_add(kPiece); k < count_; k = next_.fetch_add(kPiece)) {
            const std::size_t end = std::min(count_, k + kPiece);
            for (std::size_t i = k; i < end; ++i) kept_.PathInto(first_ + i, paths[i - k]);
            MakeRunLines(app_, view_, cutter_, paths.data(), traced.data(),
                         static_cast<int>(end - k), pieces_[k / kPiece]);
            if (done_.fetch_add(end - k) + (end - k) == count_) done_.notify_all();
        }
    }

    void WaitDone() {
        for (std::size_t d = done_.load(); d < count_; d = done_.load()) done_.wait(d);
    }

private:
    const KeptBundle& kept_;
    const TLumoApp& app_;
    const ViewTransform& view_;
    const LineCutter& cutter_;
    std::vector<CutLines>& pieces_;
    std::size_t first_ = 0, count_ = 0;
    std::atomic<std::size_t> next_{0}, done_{0};
};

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
        for (std::size_t i = 0; i < count; ++i) DrawPathAlone(App, view, surface, kept.Path(i), lines);
        return;
    }
    std::vector<CutLines> pieces((std::min(count, kDrawBatch) + BatchLines::kPiece - 1) / BatchLines::kPiece);
    BatchLines job(kept, App, view, *cutter, pieces);
    std::vector<PixelLine> lines;
    for (std::size_t first = 0; first < count; first += kDrawBatch) {
        const std::size_t n = std::min(kDrawBatch, count - first);
        job.Start(first, n);
        const bool lent = TracePool::Shared().Begin(job, helpers) > 0;
        job.Work();
        job.WaitDone();
        if (lent) TracePool::Shared().End();
        for (std::size_t k = 0; k < n; k += BatchLines::kPiece) {
            if (cutting->LumoCutLines(pieces[k / BatchLines::kPiece], 1, style_Ray, thik_Ray))
                continue;
            // Not cut for the surface as it is: each ray's lines by themselves.
            for (std::size_t i = first + k; i < first + std::min(n, k + BatchLines::kPiece); ++i)
                DrawPathAlone(App, view, surface, kept.Path(i), lines);
        }
    }
}
