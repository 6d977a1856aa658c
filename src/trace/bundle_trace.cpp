// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/bundle_trace.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#include "foundation/thread_pool.h"
#include "scene/scene_root.h"
#include "trace/ray_tracer.h"

int TraceThreads(int requested) {
    if (requested > 0) return requested;
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(cores) : 1;
}

namespace {

bool TraceInline(TLumoApp& App, const SceneLight& light, const BundleTraceOptions& options,
                 PathConsumer& consumer, BundleTraceTotals& totals) {
    TraceContext ctx;
    ctx.shortcuts = options.shortcuts;
    RayPath path;
    std::unique_ptr<RunKeep> keep;
    const bool runs = consumer.TakesRuns();
    const char traced = 1;
    bool all = true;
    for (std::int64_t k = 0; k < light.RayCount(); ++k) {
        PVec start;
        if (!light.Ray(k, path.source, path.index, path.color, start)) continue;
        TraceRay(App, start, ctx, path);
        consumer.Prepare(path);
        if (runs) consumer.PrepareRun(&path, &traced, 1, keep);
        ++totals.rays;
        if (!consumer.Take(path)) {
            all = false;
            break;
        }
        if (runs && keep) consumer.RunTaken(*keep);
    }
    totals.surfaceTests += ctx.surfaceTests;
    return all;
}

// A run of rays and its paths. Its paths' memory is kept from run to run and, in a ring kept
// by the calling thread, from bundle to bundle: a bundle then writes into pages it has
// touched before instead of growing and freeing the heap on every thread.
// Apart from one another: neighbouring slots are written by different threads.
struct alignas(64) Slot {
    std::int32_t count = 0;         // the run's paths, the first in `paths`
    std::vector<RayPath> paths;     // never shrinks, so that the paths keep their memory
    std::vector<char> traced;       // false where the ray has no path
    std::unique_ptr<RunKeep> keep;  // the consumer's own (PathConsumer::PrepareRun)
};

// The cache line at p fetched ahead of a write. PREFETCHW is the processor's own hint for a
// line about to be written; where it is missing the line is still fetched, for reading.
#if defined(__x86_64__) || defined(__i386__)
const bool kHasPrefetchW = [] {
    unsigned a = 0, b = 0, c = 0, d = 0;
    return __get_cpuid(0x80000001u, &a, &b, &c, &d) && (c & bit_PRFCHW) != 0;
}();

inline void PrefetchForWrite(const void* p) {
    // Written out: GCC 12 left the builtin's prefetches out of this loop.
    if (kHasPrefetchW)
        asm volatile("prefetchw %0" : : "m"(*static_cast<const char*>(p)));
    else
        asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(p)));
}
#else
inline void PrefetchForWrite(const void* p) { __builtin_prefetch(p, 1); }
#endif

// Asks for a path's memory to be written soon. A run's slot was last written by whichever
// thread traced the run the ring held there before, so its lines are usually in another
// core's cache: taken ahead, one ray before they are written, their transfer overlaps the
// tracing instead of stalling it.
void PrepareToWrite(const RayPath& path) {
    // The hits a ray of a lens or a plate usually has.
    constexpr std::size_t kHitsAhead = 8;
    const auto* record = reinterpret_cast<const char*>(&path);
    for (std::size_t b = 0; b < sizeof(RayPath); b += 64) PrefetchForWrite(record + b);
    const auto* hits = reinterpret_cast<const char*>(path.hits.data());
    const std::size_t bytes = std::min(path.hits.capacity(), kHitsAhead) * sizeof(HitRecord);
    for (std::size_t b = 0; b < bytes; b += 64) PrefetchForWrite(hits + b);
}

// What a kept path may hold on to: a path grown beyond it (a ray trapped until the pass
// limit, a long text) gives its memory back once handed over.
constexpr std::size_t kKeptHits = 16, kKeptLines = 64, kKeptText = 4096;

void Trim(RayPath& path) {
    if (path.hits.capacity() > kKeptHits) std::vector<HitRecord>().swap(path.hits);
    if (path.lines.capacity() > kKeptLines) std::vector<PixelLine>().swap(path.lines);
    if (path.text.capacity() > kKeptText) std::string().swap(path.text);
}

// The ring a bundle traces into: the calling thread's kept one, or one of its own for a
// bundle traced while the kept one is in use (from inside another bundle's `take`).
class RingLease {
public:
    RingLease()
        : own_(kept_.inUse ? std::make_unique<Ring>() : nullptr), ring_(own_ ? *own_ : kept_) {
        ring_.inUse = true;
    }
    ~RingLease() { ring_.inUse = false; }
    RingLease(const RingLease&) = delete;
    RingLease& operator=(const RingLease&) = delete;

    // At least `n` slots.
    std::deque<Slot>& Slots(std::size_t n) {
        while (ring_.slots.size() < n) ring_.slots.emplace_back();
        return ring_.slots;
    }

private:
    struct Ring {
        std::deque<Slot> slots;  // a deque, since a slot cannot move
        bool inUse = false;
    };
    static thread_local Ring kept_;
    const std::unique_ptr<Ring> own_;
    Ring& ring_;
};

thread_local RingLease::Ring RingLease::kept_;

// A thread's own context, apart from the others'.
struct alignas(64) TracerContext {
    TraceContext ctx;
};

// Runs of rays traced ahead into the ring's slots on the pool's threads and the caller, and
// handed over in order on the caller: the ring is the window of the pool's ordered pipeline,
// so at most that many runs are held at any time, whatever the size of the bundle.
class ParallelTrace {
public:
    // The rays the threads may trace ahead of the one handed over: their paths are what the
    // bundle holds in memory.
    static constexpr std::int64_t kRaysAhead = 16384;
    // Run indices: a bundle has at most 65,535 rays of 7 colours.
    using Run = std::int32_t;

    // `tracers`: the caller and the pool's threads it will have.
    ParallelTrace(TLumoApp& App, const SceneLight& light, const BundleTraceOptions& options,
                  PathConsumer& consumer, int tracers, RingLease& ring)
        : app_(App),
          light_(light),
          consumer_(consumer),
          takesRuns_(consumer.TakesRuns()),
          tracers_(tracers),
          contexts_(std::make_unique<TracerContext[]>(static_cast<std::size_t>(tracers))) {
        run_ = BundleRunRays(light.RayCount(), tracers);
        runs_ = static_cast<Run>((light.RayCount() + run_ - 1) / run_);
        // Far enough ahead that a thread the machine stops for a while, holding the run to be
        // handed over next, does not soon stop every other thread too.
        const std::int64_t ahead = (kRaysAhead + run_ - 1) / run_;
        ringSize_ = static_cast<Run>(std::max<std::int64_t>(std::min<std::int64_t>(ahead, runs_),
                                                            std::int64_t(tracers) * 4));
        ring_ = &ring.Slots(static_cast<std::size_t>(ringSize_));
        for (int t = 0; t < tracers; ++t) Context(t).shortcuts = options.shortcuts;
    }

    bool Deliver(BundleTraceTotals& totals) {
        const bool all = OrderedPipeline(
            runs_, ringSize_, tracers_ - 1,
            [this](Run r, int worker) { TraceRun(r, Context(worker)); },
            [&](Run r) { return Hand(r, totals); });
        for (int t = 0; t < tracers_; ++t) totals.surfaceTests += Context(t).surfaceTests;
        return all;
    }

private:
    Slot& SlotOf(Run r) { return (*ring_)[static_cast<std::size_t>(r % ringSize_)]; }
    TraceContext& Context(int worker) { return contexts_[static_cast<std::size_t>(worker)].ctx; }

    // Hands over run r's paths; then its slot may hold another run.
    bool Hand(Run r, BundleTraceTotals& totals) {
        Slot& s = SlotOf(r);
        for (std::int32_t i = 0; i < s.count; ++i) {
            if (!s.traced[static_cast<std::size_t>(i)]) continue;
            RayPath& path = s.paths[static_cast<std::size_t>(i)];
            ++totals.rays;
            if (!consumer_.Take(path)) return false;
        }
        if (takesRuns_ && s.keep) consumer_.RunTaken(*s.keep);
        for (std::int32_t i = 0; i < s.count; ++i) Trim(s.paths[static_cast<std::size_t>(i)]);
        return true;
    }

    // Traces claimed run r into its slot, which is the claimer's alone until it is ready.
    void TraceRun(Run r, TraceContext& ctx) {
        Slot& s = SlotOf(r);
        const std::int64_t first = std::int64_t(r) * run_;
        const std::int64_t count = std::min(run_, light_.RayCount() - first);
        const auto n = static_cast<std::size_t>(count);
        if (s.paths.size() < n) s.paths.resize(n);
        s.traced.assign(n, 0);
        s.count = static_cast<std::int32_t>(count);
        PrepareToWrite(s.paths[0]);
        for (std::size_t i = 0; i < n; ++i) {
            if (i + 1 < n) PrepareToWrite(s.paths[i + 1]);
            RayPath& path = s.paths[i];
            PVec start;
            if (!light_.Ray(first + static_cast<std::int64_t>(i), path.source, path.index,
                            path.color, start))
                continue;
            TraceRay(app_, start, ctx, path);
            consumer_.Prepare(path);
            s.traced[i] = 1;
        }
        if (takesRuns_) consumer_.PrepareRun(s.paths.data(), s.traced.data(), s.count, s.keep);
    }

    TLumoApp& app_;
    const SceneLight& light_;
    PathConsumer& consumer_;
    const bool takesRuns_;
    const int tracers_;
    std::int64_t run_ = 1;
    Run runs_ = 0, ringSize_ = 1;
    std::deque<Slot>* ring_ = nullptr;
    const std::unique_ptr<TracerContext[]> contexts_;
};

}  // namespace

std::int64_t BundleRunRays(std::int64_t rays, int tracers) {
    // Runs long enough that claiming one costs little beside its work, short enough that
    // every thread gets many and they all finish at about the same time.
    const std::int64_t fewest = std::clamp<std::int64_t>(rays / tracers, 1, 8);
    return std::clamp<std::int64_t>(rays / (std::int64_t(tracers) * 32), fewest, 256);
}

bool TraceBundle(TLumoApp& App, const SceneLight& light, const BundleTraceOptions& options,
                 PathConsumer& consumer, BundleTraceTotals* totals) {
    App.Settle();
    BundleTraceTotals sum;
    const std::int64_t threads = std::min<std::int64_t>(
        TraceThreads(options.threads), std::max<std::int64_t>(light.RayCount(), 1));
    bool all = true;
    if (threads > 1) {
        // The caller is one of the threads that trace.
        RingLease ring;
        ParallelTrace parallel(App, light, options, consumer, static_cast<int>(threads), ring);
        all = parallel.Deliver(sum);
    } else {
        all = TraceInline(App, light, options, consumer, sum);
    }
    if (totals) *totals = sum;
    return all;
}

bool TraceBundle(TLumoApp& App, const SceneLight& light, const BundleTraceOptions& options,
                 const std::function<bool(RayPath&)>& take, BundleTraceTotals* totals) {
    class Taker final : public PathConsumer {
    public:
        Taker(const std::function<void(RayPath&)>& prepare,
              const std::function<bool(RayPath&)>& take)
            : prepare_(prepare), take_(take) {}
        void Prepare(RayPath& path) const override {
            if (prepare_) prepare_(path);
        }
        bool Take(RayPath& path) override { return take_(path); }

    private:
        const std::function<void(RayPath&)>& prepare_;
        const std::function<bool(RayPath&)>& take_;
    } taker(options.prepare, take);
    return TraceBundle(App, light, options, taker, totals);
}
