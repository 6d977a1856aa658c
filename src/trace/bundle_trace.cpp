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

// Runs of rays traced ahead by the workers into a ring of slots; the caller takes the slots
// in order. A worker only claims a run whose slot the caller has emptied, so at most
// `slots` runs are held at any time, whatever the size of the bundle. The workers are the
// pool's, or the bundle's own when another bundle has the pool.
class ParallelTrace final : public PoolJob {
public:
    ParallelTrace(TLumoApp& App, const BundleRays& rays, const BundleTraceOptions& options,
                  int threads)
        : app_(App), rays_(rays), options_(options) {
        // Runs long enough that waking a worker costs little beside its work, even on a busy
        // machine, and short enough that every worker gets several.
        run_ = std::clamp<std::int64_t>(rays.Count() / (std::int64_t(threads) * 8), 1, 1024);
        runs_ = (rays.Count() + run_ - 1) / run_;
        ring_.resize(static_cast<std::size_t>(threads) * 4);
    }

    ~ParallelTrace() { Stop(); }
    ParallelTrace(const ParallelTrace&) = delete;
    ParallelTrace& operator=(const ParallelTrace&) = delete;

    // Starts `threads` workers of its own; false when none could be started.
    bool StartThreads(int threads) {
        try {
            for (int t = 0; t < threads; ++t) workers_.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            // Fewer threads than asked for still trace the whole bundle.
        }
        return !workers_.empty();
    }

    bool Deliver(const std::function<bool(RayPath&)>& take, BundleTraceTotals& totals) {
        for (std::int64_t r = 0; r < runs_; ++r) {
            Slot& s = ring_[static_cast<std::size_t>(r % static_cast<std::int64_t>(ring_.size()))];
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [&] { return s.ready && s.run == r; });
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

    std::uint64_t SurfaceTests() const { return surfaceTests_.load(); }

private:
    struct Slot {
        std::vector<RayPath> paths;
        std::vector<char> traced;  // false where the ray has no path
        std::int64_t run = -1;
        bool ready = false;
    };

    void Work() override {
        TraceContext ctx;
        ctx.shortcuts = options_.shortcuts;
        for (;;) {
            std::int64_t r = 0;
            {
                std::unique_lock lock(mutex_);
                free_.wait(lock, [&] {
                    return stop_ || next_ >= runs_ ||
                           next_ < emptied_ + static_cast<std::int64_t>(ring_.size());
                });
                if (stop_ || next_ >= runs_) break;
                r = next_++;
            }
            // The slot is this worker's alone until it is marked ready.
            Slot& s = ring_[static_cast<std::size_t>(r % static_cast<std::int64_t>(ring_.size()))];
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
            {
                const std::lock_guard lock(mutex_);
                s.run = r;
                s.ready = true;
            }
            ready_.notify_all();
        }
        surfaceTests_ += ctx.surfaceTests;
    }

    TLumoApp& app_;
    const BundleRays& rays_;
    const BundleTraceOptions options_;
    std::int64_t run_ = 1, runs_ = 0;
    std::vector<Slot> ring_;
    std::mutex mutex_;
    std::condition_variable ready_, free_;
    std::int64_t next_ = 0, emptied_ = 0;
    bool stop_ = false;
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
    bool done = false;
    if (threads > 1) {
        ParallelTrace parallel(App, rays, options, static_cast<int>(threads));
        const PoolLoan loan(parallel, static_cast<int>(threads));
        if (loan.Lent() || parallel.StartThreads(static_cast<int>(threads))) {
            all = parallel.Deliver(take, sum);
            parallel.Stop();
            loan.Return();
            sum.surfaceTests += parallel.SurfaceTests();
            done = true;
        }
    }
    if (!done) all = TraceInline(App, rays, options, take, sum);
    if (totals) *totals = sum;
    return all;
}
