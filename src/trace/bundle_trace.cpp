#include "trace/bundle_trace.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#include "scene/scene_root.h"
#include "trace/ray_tracer.h"
#include "trace/trace_pool.h"

int TraceThreads(int requested) {
    if (requested > 0) return requested;
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(cores) : 1;
}

namespace {

bool TraceInline(TLumoApp& App, const BundleRays& rays, const BundleTraceOptions& options,
                 PathConsumer& consumer, BundleTraceTotals& totals) {
    TraceContext ctx;
    ctx.shortcuts = options.shortcuts;
    RayPath path;
    std::unique_ptr<RunKeep> keep;
    const bool runs = consumer.TakesRuns();
    const char traced = 1;
    bool all = true;
    for (std::int64_t k = 0; k < rays.Count(); ++k) {
        PVec start;
        if (!rays.At(k, path.index, path.color, start)) continue;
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

// Briefly lets the other hardware thread of the core run while this one spins.
inline void SpinPause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// A run of rays and its paths. Its paths' memory is kept from run to run and, in a ring kept
// by the calling thread, from bundle to bundle: a bundle then writes into pages it has
// touched before instead of growing and freeing the heap on every thread.
struct alignas(64) Slot {
    // The run whose paths are in the slot, ready to hand over; -1 for none.
    std::atomic<std::int32_t> ready{-1};
    std::int32_t count = 0;      // the run's paths, the first in `paths`
    std::vector<RayPath> paths;  // never shrinks, so that the paths keep their memory
    std::vector<char> traced;    // false where the ray has no path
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

    // At least `n` slots, none holding a ready run.
    std::deque<Slot>& Slots(std::size_t n) {
        while (ring_.slots.size() < n) ring_.slots.emplace_back();
        for (std::size_t i = 0; i < n; ++i)
            ring_.slots[i].ready.store(-1, std::memory_order_relaxed);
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

// Runs of rays traced ahead into a ring of slots by the workers and by the caller, who takes
// the slots in order and, while the one it needs is not ready, traces the next run not yet
// claimed rather than wait. A run is only claimed once the caller has emptied its slot, so at
// most `slots` runs are held at any time, whatever the size of the bundle. Runs are claimed
// and handed over through atomics alone: with runs of a few rays on fifteen threads a lock
// would be taken every few microseconds. The workers are the pool's, or the bundle's own
// when another bundle has the pool.
class ParallelTrace final : public PoolJob {
public:
    // The rays the threads may trace ahead of the one handed over: their paths are what the
    // bundle holds in memory.
    static constexpr std::int64_t kRaysAhead = 16384;
    // Run indices: a bundle has at most 65,535 rays of 7 colours.
    using Run = std::int32_t;

    // `tracers`: the caller and the workers it will have.
    ParallelTrace(TLumoApp& App, const BundleRays& rays, const BundleTraceOptions& options,
                  PathConsumer& consumer, int tracers, RingLease& ring)
        : app_(App), rays_(rays), options_(options), consumer_(consumer),
          takesRuns_(consumer.TakesRuns()) {
        run_ = BundleRunRays(rays.Count(), tracers);
        runs_ = static_cast<Run>((rays.Count() + run_ - 1) / run_);
        // Far enough ahead that a thread the machine stops for a while, holding the run to be
        // handed over next, does not soon stop every other thread too.
        const std::int64_t ahead = (kRaysAhead + run_ - 1) / run_;
        ringSize_ = static_cast<Run>(std::max<std::int64_t>(std::min<std::int64_t>(ahead, runs_),
                                                            std::int64_t(tracers) * 4));
        ring_ = &ring.Slots(static_cast<std::size_t>(ringSize_));
        callerCtx_.shortcuts = options.shortcuts;
    }

    ~ParallelTrace() { Stop(); }
    ParallelTrace(const ParallelTrace&) = delete;
    ParallelTrace& operator=(const ParallelTrace&) = delete;

    // Starts `threads` workers of its own; with none the caller traces every run.
    void StartThreads(int threads) {
        try {
            for (int t = 0; t < threads; ++t) workers_.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            // Fewer threads than asked for still trace the whole bundle.
        }
    }

    bool Deliver(BundleTraceTotals& totals) {
        for (Run r = 0; r < runs_; ++r) {
            Slot& s = SlotOf(r);
            AwaitRun(s, r);
            for (std::int32_t i = 0; i < s.count; ++i) {
                if (!s.traced[static_cast<std::size_t>(i)]) continue;
                RayPath& path = s.paths[static_cast<std::size_t>(i)];
                ++totals.rays;
                if (!consumer_.Take(path)) return false;
            }
            if (takesRuns_ && s.keep) consumer_.RunTaken(*s.keep);
            for (std::int32_t i = 0; i < s.count; ++i) Trim(s.paths[static_cast<std::size_t>(i)]);
            // The slot is free: one worker waiting for one may take it.
            emptied_.store(r + 1, std::memory_order_release);
            emptied_.notify_one();
        }
        return true;
    }

    // No run is claimed any more; waits for its own workers. With the pool's, the count of
    // surface tests is complete once the pool has ended the job.
    void Stop() {
        next_.store(runs_, std::memory_order_relaxed);
        // Wakes the workers waiting for a free slot: they find nothing left.
        emptied_.fetch_add(1, std::memory_order_release);
        emptied_.notify_all();
        for (std::thread& w : workers_)
            if (w.joinable()) w.join();
    }

    std::uint64_t SurfaceTests() const { return surfaceTests_.load() + callerCtx_.surfaceTests; }

private:
    // How long the caller spins for the run it needs before it sleeps: about 60 us on this
    // kind of machine, a run of a dozen rays, and no longer than a sleeping thread may take
    // to be woken on a virtual machine.
    static constexpr int kSpins = 2000;

    Slot& SlotOf(Run r) { return (*ring_)[static_cast<std::size_t>(r % ringSize_)]; }

    // Claims the next run whose slot the caller has emptied; false when none is left or the
    // ring is full.
    bool Claim(Run& r) {
        Run q = next_.load(std::memory_order_relaxed);
        for (;;) {
            if (q >= runs_ || q >= emptied_.load(std::memory_order_acquire) + ringSize_)
                return false;
            if (next_.compare_exchange_weak(q, q + 1, std::memory_order_relaxed)) {
                r = q;
                return true;
            }
        }
    }

    // Until run r is ready in its slot the caller traces runs not yet claimed; with none left
    // it spins a little, then sleeps until the run's tracer wakes it.
    void AwaitRun(Slot& s, Run r) {
        for (;;) {
            if (s.ready.load(std::memory_order_acquire) == r) return;
            Run q = 0;
            if (Claim(q)) {
                TraceRun(q, callerCtx_);
                continue;
            }
            for (int spin = 0; spin < kSpins; ++spin) {
                if (s.ready.load(std::memory_order_acquire) == r) return;
                SpinPause();
            }
            // Told before looking again, so that its tracer either sees the caller waiting or
            // has stored the run before the look.
            waitingFor_.store(r, std::memory_order_seq_cst);
            const Run now = s.ready.load(std::memory_order_seq_cst);
            if (now != r) s.ready.wait(now, std::memory_order_acquire);
            waitingFor_.store(-1, std::memory_order_relaxed);
        }
    }

    void Work() override {
        TraceContext ctx;
        ctx.shortcuts = options_.shortcuts;
        for (;;) {
            Run r = 0;
            if (Claim(r)) {
                TraceRun(r, ctx);
                continue;
            }
            // Nothing claimable: the bundle is all claimed, or the ring is full until the
            // caller empties a slot.
            const Run emptied = emptied_.load(std::memory_order_acquire);
            const Run next = next_.load(std::memory_order_relaxed);
            if (next >= runs_) break;
            if (next < emptied + ringSize_) continue;
            emptied_.wait(emptied, std::memory_order_acquire);
        }
        surfaceTests_ += ctx.surfaceTests;
    }

    // Traces claimed run r into its slot, which is the claimer's alone until marked ready.
    void TraceRun(Run r, TraceContext& ctx) {
        Slot& s = SlotOf(r);
        const std::int64_t first = std::int64_t(r) * run_;
        const std::int64_t count = std::min(run_, rays_.Count() - first);
        const auto n = static_cast<std::size_t>(count);
        if (s.paths.size() < n) s.paths.resize(n);
        s.traced.assign(n, 0);
        s.count = static_cast<std::int32_t>(count);
        PrepareToWrite(s.paths[0]);
        for (std::size_t i = 0; i < n; ++i) {
            if (i + 1 < n) PrepareToWrite(s.paths[i + 1]);
            RayPath& path = s.paths[i];
            PVec start;
            if (!rays_.At(first + static_cast<std::int64_t>(i), path.index, path.color, start))
                continue;
            TraceRay(app_, start, ctx, path);
            consumer_.Prepare(path);
            s.traced[i] = 1;
        }
        if (takesRuns_) consumer_.PrepareRun(s.paths.data(), s.traced.data(), s.count, s.keep);
        s.ready.store(r, std::memory_order_seq_cst);
        // Only the run the caller sleeps for wakes it.
        if (waitingFor_.load(std::memory_order_seq_cst) == r) s.ready.notify_one();
    }

    TLumoApp& app_;
    const BundleRays& rays_;
    const BundleTraceOptions options_;
    PathConsumer& consumer_;
    const bool takesRuns_;
    std::int64_t run_ = 1;
    Run runs_ = 0, ringSize_ = 1;
    std::deque<Slot>* ring_ = nullptr;
    // Apart from one another: every thread claims, the caller alone empties.
    alignas(64) std::atomic<Run> next_{0};
    alignas(64) std::atomic<Run> emptied_{0};
    std::atomic<Run> waitingFor_{-1};  // the run the caller sleeps for
    alignas(64) TraceContext callerCtx_;
    std::atomic<std::uint64_t> surfaceTests_{0};
    std::vector<std::thread> workers_;
};

// The pool's threads lent to one bundle, given back however the bundle ends (a `take` that
// throws included) before the bundle's state goes.
class PoolLoan {
public:
    PoolLoan(ParallelTrace& job, int threads)
        : job_(job), lent_(TracePool::Shared().Begin(job, threads) > 0) {}
    ~PoolLoan() { Return(); }
    PoolLoan(const PoolLoan&) = delete;
    PoolLoan& operator=(const PoolLoan&) = delete;

    bool Lent() const { return lent_; }
    void Return() const {
        if (!lent_ || returned_) return;
        job_.Stop();
        TracePool::Shared().End();
        returned_ = true;
    }

private:
    ParallelTrace& job_;
    const bool lent_;
    mutable bool returned_ = false;
};

}  // namespace

std::int64_t BundleRunRays(std::int64_t rays, int tracers) {
    // Runs long enough that claiming one costs little beside its work, short enough that
    // every thread gets many and they all finish at about the same time.
    const std::int64_t fewest = std::clamp<std::int64_t>(rays / tracers, 1, 8);
    return std::clamp<std::int64_t>(rays / (std::int64_t(tracers) * 32), fewest, 256);
}

bool TraceBundle(TLumoApp& App, const PRayParm& rp, const BundleTraceOptions& options,
                 PathConsumer& consumer, BundleTraceTotals* totals) {
    App.Settle();
    const BundleRays rays(rp);
    BundleTraceTotals sum;
    const std::int64_t threads =
        std::min<std::int64_t>(TraceThreads(options.threads), std::max<std::int64_t>(rays.Count(), 1));
    bool all = true;
    if (threads > 1) {
        // The caller is one of the threads that trace.
        const int workers = static_cast<int>(threads) - 1;
        RingLease ring;
        ParallelTrace parallel(App, rays, options, consumer, static_cast<int>(threads), ring);
        const PoolLoan loan(parallel, workers);
        if (!loan.Lent()) parallel.StartThreads(workers);
        all = parallel.Deliver(sum);
        parallel.Stop();
        loan.Return();
        sum.surfaceTests += parallel.SurfaceTests();
    } else {
        all = TraceInline(App, rays, options, consumer, sum);
    }
    if (totals) *totals = sum;
    return all;
}

bool TraceBundle(TLumoApp& App, const PRayParm& rp, const BundleTraceOptions& options,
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
    return TraceBundle(App, rp, options, taker, totals);
}
