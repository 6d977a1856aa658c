#include "trace/bundle_trace.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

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
                 const std::function<bool(RayPath&)>& take, BundleTraceTotals& totals) {
    TraceContext ctx;
    ctx.shortcuts = options.shortcuts;
    RayPath path;
    bool all = true;
    for (std::int64_t k = 0; k < rays.Count(); ++k) {
        PVec start;
        if (!rays.At(k, path.index, path.color, start)) continue;
        TraceRay(App, start, ctx, path);
        if (options.prepare) options.prepare(path);
        ++totals.rays;
        if (!take(path)) {
            all = false;
            break;
        }
    }
    totals.surfaceTests += ctx.surfaceTests;
    return all;
}

// Runs of rays traced ahead into a ring of slots by the workers and by the caller, who takes
// the slots in order and, while the one it needs is not ready, traces the next run not yet
// claimed rather than wait. A run is only claimed once the caller has emptied its slot, so at
// most `slots` runs are held at any time, whatever the size of the bundle. The workers are
// the pool's, or the bundle's own when another bundle has the pool.
class ParallelTrace final : public PoolJob {
public:
    // The rays the threads may trace ahead of the one handed over: their paths are what the
    // bundle holds in memory.
    static constexpr std::int64_t kRaysAhead = 16384;

    // `tracers`: the caller and the workers it will have.
    ParallelTrace(TLumoApp& App, const BundleRays& rays, const BundleTraceOptions& options,
                  int tracers)
        : app_(App), rays_(rays), options_(options) {
        // Runs long enough that claiming one costs little beside its work, short enough that
        // every thread gets many and they all finish at about the same time.
        const std::int64_t fewest = std::clamp<std::int64_t>(rays.Count() / tracers, 1, 8);
        run_ = std::clamp<std::int64_t>(rays.Count() / (std::int64_t(tracers) * 32), fewest, 256);
        runs_ = (rays.Count() + run_ - 1) / run_;
        // Far enough ahead that a thread the machine stops for a while, holding the run to be
        // handed over next, does not soon stop every other thread too.
        const std::int64_t ahead = (kRaysAhead + run_ - 1) / run_;
        ring_.resize(static_cast<std::size_t>(
            std::max<std::int64_t>(std::min(ahead, runs_), std::int64_t(tracers) * 4)));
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

    bool Deliver(const std::function<bool(RayPath&)>& take, BundleTraceTotals& totals) {
        for (std::int64_t r = 0; r < runs_; ++r) {
            Slot& s = SlotOf(r);
            {
                std::unique_lock lock(mutex_);
                while (!(s.ready && s.run == r)) {
                    if (Claimable()) {
                        const std::int64_t q = next_++;
                        lock.unlock();
                        TraceRun(q, callerCtx_);
                        lock.lock();
                        continue;
                    }
                    waitingFor_ = r;
                    ready_.wait(lock);
                }
                waitingFor_ = -1;
            }
            for (std::size_t i = 0; i < s.paths.size(); ++i) {
                if (!s.traced[i]) continue;
                ++totals.rays;
                if (!take(s.paths[i])) return false;
            }
            {
                const std::lock_guard lock(mutex_);
                s.ready = false;
                emptied_ = r + 1;
            }
            free_.notify_one();  // one slot is free: one worker can take it
        }
        return true;
    }

    // Stops the workers and waits for its own; with the pool's the count of surface tests is
    // complete once the pool has ended the job.
    void Stop() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        free_.notify_all();
        for (std::thread& w : workers_)
            if (w.joinable()) w.join();
    }

    std::uint64_t SurfaceTests() const { return surfaceTests_.load() + callerCtx_.surfaceTests; }

private:
    struct Slot {
        std::vector<RayPath> paths;
        std::vector<char> traced;  // false where the ray has no path
        std::int64_t run = -1;
        bool ready = false;
    };

    Slot& SlotOf(std::int64_t r) {
        return ring_[static_cast<std::size_t>(r % static_cast<std::int64_t>(ring_.size()))];
    }

    // A run is left whose slot the caller has emptied. Under the lock.
    bool Claimable() const {
        return next_ < runs_ && next_ < emptied_ + static_cast<std::int64_t>(ring_.size());
    }

    void Work() override {
        TraceContext ctx;
        ctx.shortcuts = options_.shortcuts;
        for (;;) {
            std::int64_t r = 0;
            {
                std::unique_lock lock(mutex_);
                free_.wait(lock, [&] { return stop_ || next_ >= runs_ || Claimable(); });
                if (stop_ || next_ >= runs_) break;
                r = next_++;
            }
            TraceRun(r, ctx);
        }
        surfaceTests_ += ctx.surfaceTests;
    }

    // Traces claimed run r into its slot, which is the claimer's alone until marked ready.
    void TraceRun(std::int64_t r, TraceContext& ctx) {
        Slot& s = SlotOf(r);
        const std::int64_t first = r * run_;
        const std::int64_t count = std::min(run_, rays_.Count() - first);
        s.paths.resize(static_cast<std::size_t>(count));
        s.traced.assign(static_cast<std::size_t>(count), 0);
        for (std::int64_t i = 0; i < count; ++i) {
            RayPath& path = s.paths[static_cast<std::size_t>(i)];
            PVec start;
            if (!rays_.At(first + i, path.index, path.color, start)) continue;
            TraceRay(app_, start, ctx, path);
            if (options_.prepare) options_.prepare(path);
            s.traced[static_cast<std::size_t>(i)] = 1;
        }
        bool wanted = false;
        {
            const std::lock_guard lock(mutex_);
            s.run = r;
            s.ready = true;
            wanted = waitingFor_ == r;
        }
        // Only the run the caller waits for wakes it.
        if (wanted) ready_.notify_one();
    }

    TLumoApp& app_;
    const BundleRays& rays_;
    const BundleTraceOptions options_;
    std::int64_t run_ = 1, runs_ = 0;
    std::vector<Slot> ring_;
    std::mutex mutex_;
    std::condition_variable ready_, free_;
    std::int64_t next_ = 0, emptied_ = 0;
    std::int64_t waitingFor_ = -1;  // the run the caller sleeps for
    bool stop_ = false;
    TraceContext callerCtx_;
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

bool TraceBundle(TLumoApp& App, const PRayParm& rp, const BundleTraceOptions& options,
                 const std::function<bool(RayPath&)>& take, BundleTraceTotals* totals) {
    App.Settle();
    const BundleRays rays(rp);
    BundleTraceTotals sum;
    const std::int64_t threads =
        std::min<std::int64_t>(TraceThreads(options.threads), std::max<std::int64_t>(rays.Count(), 1));
    bool all = true;
    if (threads > 1) {
        // The caller is one of the threads that trace.
        const int workers = static_cast<int>(threads) - 1;
        ParallelTrace parallel(App, rays, options, static_cast<int>(threads));
        const PoolLoan loan(parallel, workers);
        if (!loan.Lent()) parallel.StartThreads(workers);
        all = parallel.Deliver(take, sum);
        parallel.Stop();
        loan.Return();
        sum.surfaceTests += parallel.SurfaceTests();
    } else {
        all = TraceInline(App, rays, options, take, sum);
    }
    if (totals) *totals = sum;
    return all;
}
