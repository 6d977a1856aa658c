// SPDX-License-Identifier: GPL-3.0-or-later
#include "foundation/thread_pool.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <system_error>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

ThreadPool::ThreadPool() {
#if defined(__GLIBC__)
    // Each of the pool's threads allocates from a heap of its own, which glibc grows a few
    // pages at a time, each step an mprotect that takes the process's lock of its mappings:
    // the first bundle of a process on fifteen threads spent a fifth of its time waiting for
    // that lock. Grown 8 MiB at a time, the steps are few; the room is only mapped, and
    // becomes memory once written. A pad the user has set stays.
    if (!std::getenv("MALLOC_TOP_PAD_")) mallopt(M_TOP_PAD, 8 << 20);
#endif
}

ThreadPool& ThreadPool::Shared() {
    // Never destroyed: a thread that sleeps in it at exit must not find it gone.
    static ThreadPool* const pool = new ThreadPool;
    return *pool;
}

void ThreadPool::Serve(Sleeper& s) {
    std::uint32_t seen = 0;
    for (;;) {
        // Lent, it joins: a thread started for a job joins it without being woken.
        std::uint32_t lent = kLent;
        if (s.state.compare_exchange_strong(lent, kWorking, std::memory_order_acq_rel)) {
            Crew& crew = *s.crew;
            crew.WakeNext();
            crew.WakeNext();
            crew.job_.Work(crew.joined_.fetch_add(1, std::memory_order_relaxed) + 1);
            // The crew may be gone once this is seen: nothing of it is read after.
            s.state.store(kFree, std::memory_order_release);
            s.state.notify_all();
        }
        // Woken too late (the job has ended) or for nothing, it sleeps on.
        s.wakes.wait(seen, std::memory_order_acquire);
        seen = s.wakes.load(std::memory_order_acquire);
    }
}

ThreadPool::Crew::Crew(PoolJob& job, int helpers, ThreadPool& pool)
    : pool_(pool),
      job_(job),
      members_(std::make_unique<Sleeper*[]>(static_cast<std::size_t>(std::max(helpers, 0)))) {
    if (helpers <= 0) return;
    {
        const std::lock_guard lock(pool_.mutex_);
        // Each member is lent (its crew published by its state) before it is a member that
        // others may wake.
        const auto lend = [this](Sleeper& s) {
            s.assigned = true;
            s.crew = this;
            s.state.store(kLent, std::memory_order_release);
        };
        const auto take = [this](Sleeper& s) {
            const int n = Lent();
            members_[static_cast<std::size_t>(n)] = &s;
            lent_.store(n + 1, std::memory_order_release);
        };
        for (Sleeper& s : pool_.sleepers_) {
            if (Lent() >= helpers) break;
            if (s.assigned) continue;
            lend(s);
            take(s);
        }
        // New threads are started lent, and go to work while the next one is started.
        while (Lent() < helpers) {
            Sleeper& s = pool_.sleepers_.emplace_back();
            lend(s);
            try {
                s.thread = std::thread([&pool = pool_, &s] { pool.Serve(s); });
            } catch (const std::system_error&) {
                // Fewer threads than asked for still do the whole job.
                pool_.sleepers_.pop_back();
                break;
            }
            take(s);
        }
    }
    WakeNext();
    WakeNext();
}

void ThreadPool::Crew::WakeNext() {
    const int next = unwoken_.fetch_add(1, std::memory_order_relaxed);
    // A member taken later was started lent and needs no waking.
    if (next >= lent_.load(std::memory_order_acquire)) return;
    Sleeper& s = *members_[static_cast<std::size_t>(next)];
    s.wakes.fetch_add(1, std::memory_order_release);
    s.wakes.notify_one();
}

void ThreadPool::Crew::End() {
    if (ended_) return;
    ended_ = true;
    const int lent = Lent();
    for (int i = 0; i < lent; ++i) {
        Sleeper* s = members_[static_cast<std::size_t>(i)];
        std::uint32_t state = kLent;
        // Not yet awake: it no longer joins.
        if (s->state.compare_exchange_strong(state, kFree, std::memory_order_acq_rel)) continue;
        while (state == kWorking) {
            s->state.wait(kWorking, std::memory_order_acquire);
            state = s->state.load(std::memory_order_acquire);
        }
    }
    const std::lock_guard lock(pool_.mutex_);
    for (int i = 0; i < lent; ++i) members_[static_cast<std::size_t>(i)]->assigned = false;
}

void PoolLoop::Start(std::int64_t count, std::int64_t chunk, int helpers, Body body) {
    Join();
    body_ = std::move(body);
    count_ = count;
    chunk_ = std::max<std::int64_t>(chunk, 1);
    next_.store(0, std::memory_order_relaxed);
    // The crew's lending publishes the loop to the threads it wakes.
    const std::int64_t chunks = (count_ + chunk_ - 1) / chunk_;
    crew_.emplace(static_cast<PoolJob&>(*this),
                  static_cast<int>(std::min<std::int64_t>(helpers, chunks - 1)));
}

void PoolLoop::Join() {
    if (!crew_) return;
    Work(0);
    crew_.reset();  // waits for the threads still at work
}

void PoolLoop::Work(int worker) {
    for (std::int64_t k = next_.fetch_add(chunk_, std::memory_order_relaxed); k < count_;
         k = next_.fetch_add(chunk_, std::memory_order_relaxed))
        body_(k, std::min(count_, k + chunk_), worker);
}

void ParallelFor(std::int64_t count, std::int64_t chunk, int helpers, const PoolLoop::Body& body) {
    if (count <= 0) return;
    PoolLoop loop;
    loop.Start(count, chunk, helpers, body);
    loop.Join();
}

namespace {

// Briefly lets the other hardware thread of the core run while this one spins.
inline void SpinPause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// Items made ahead into a window of slots by the lent threads and by the caller, who takes
// them in order and, while the one it needs is not ready, makes the next one not yet claimed
// rather than wait. An item is only claimed once the caller has taken the one window places
// before it, so at most `window` items are held at any time. Items are claimed and handed
// over through atomics alone: with items of a few microseconds on fifteen threads a lock
// would be taken every few microseconds.
class Pipeline final : public PoolJob {
public:
    using Item = std::int32_t;

    Pipeline(Item count, Item window, const std::function<void(Item, int)>& make)
        : count_(count),
          window_(std::max<Item>(window, 1)),
          make_(make),
          ready_(std::make_unique<Ready[]>(static_cast<std::size_t>(window_))) {}

    bool Run(int helpers, const std::function<bool(Item)>& take) {
        ThreadPool::Crew crew(*this, helpers);
        try {
            const bool all = Deliver(take);
            Stop();
            crew.End();
            return all;
        } catch (...) {
            Stop();
            crew.End();
            throw;
        }
    }

private:
    // How long the caller spins for the item it needs before it sleeps: about 60 us on this
    // kind of machine, and no longer than a sleeping thread may take to be woken on a
    // virtual machine.
    static constexpr int kSpins = 2000;

    // Apart from one another: the item a slot holds, ready to take; -1 for none.
    struct alignas(64) Ready {
        std::atomic<Item> item{-1};
    };

    std::atomic<Item>& ReadyOf(Item r) {
        return ready_[static_cast<std::size_t>(r % window_)].item;
    }

    bool Deliver(const std::function<bool(Item)>& take) {
        for (Item r = 0; r < count_; ++r) {
            AwaitItem(r);
            if (!take(r)) return false;
            // The slot is free: one thread waiting for one may take it.
            emptied_.store(r + 1, std::memory_order_release);
            emptied_.notify_one();
        }
        return true;
    }

    // No item is claimed any more; the threads waiting for a free slot find nothing left.
    void Stop() {
        next_.store(count_, std::memory_order_relaxed);
        emptied_.fetch_add(1, std::memory_order_release);
        emptied_.notify_all();
    }

    // Claims the next item whose slot the caller has emptied; false when none is left or
    // the window is full.
    bool Claim(Item& r) {
        Item q = next_.load(std::memory_order_relaxed);
        for (;;) {
            if (q >= count_ || q >= emptied_.load(std::memory_order_acquire) + window_)
                return false;
            if (next_.compare_exchange_weak(q, q + 1, std::memory_order_relaxed)) {
                r = q;
                return true;
            }
        }
    }

    // Until item r is ready the caller makes items not yet claimed; with none left it spins a
    // little, then sleeps until the item's maker wakes it.
    void AwaitItem(Item r) {
        std::atomic<Item>& ready = ReadyOf(r);
        for (;;) {
            if (ready.load(std::memory_order_acquire) == r) return;
            Item q = 0;
            if (Claim(q)) {
                Make(q, 0);
                continue;
            }
            for (int spin = 0; spin < kSpins; ++spin) {
                if (ready.load(std::memory_order_acquire) == r) return;
                SpinPause();
            }
            // Told before looking again, so that its maker either sees the caller waiting or
            // has stored the item before the look.
            waitingFor_.store(r, std::memory_order_seq_cst);
            const Item now = ready.load(std::memory_order_seq_cst);
            if (now != r) ready.wait(now, std::memory_order_acquire);
            waitingFor_.store(-1, std::memory_order_relaxed);
        }
    }

    void Work(int worker) override {
        for (;;) {
            Item r = 0;
            if (Claim(r)) {
                Make(r, worker);
                continue;
            }
            // Nothing claimable: all is claimed, or the window is full until the caller
            // empties a slot.
            const Item emptied = emptied_.load(std::memory_order_acquire);
            const Item next = next_.load(std::memory_order_relaxed);
            if (next >= count_) break;
            if (next < emptied + window_) continue;
            emptied_.wait(emptied, std::memory_order_acquire);
        }
    }

    // Makes claimed item r into its slot, which is the claimer's alone until marked ready.
    void Make(Item r, int worker) {
        make_(r, worker);
        std::atomic<Item>& ready = ReadyOf(r);
        ready.store(r, std::memory_order_seq_cst);
        // Only the item the caller sleeps for wakes it.
        if (waitingFor_.load(std::memory_order_seq_cst) == r) ready.notify_one();
    }

    const Item count_, window_;
    const std::function<void(Item, int)>& make_;
    const std::unique_ptr<Ready[]> ready_;
    // Apart from one another: every thread claims, the caller alone empties.
    alignas(64) std::atomic<Item> next_{0};
    alignas(64) std::atomic<Item> emptied_{0};
    std::atomic<Item> waitingFor_{-1};  // the item the caller sleeps for
};

}  // namespace

bool OrderedPipeline(std::int32_t count, std::int32_t window, int helpers,
                     const std::function<void(std::int32_t item, int worker)>& make,
                     const std::function<bool(std::int32_t item)>& take) {
    if (count <= 0) return true;
    Pipeline pipeline(count, window, make);
    return pipeline.Run(helpers, take);
}
