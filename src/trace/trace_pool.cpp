#include "trace/trace_pool.h"

#include <algorithm>
#include <system_error>

TracePool& TracePool::Shared() {
    // Never destroyed: a thread that sleeps in it at exit must not find it gone.
    static TracePool* const pool = new TracePool;
    return *pool;
}

int TracePool::Begin(PoolJob& job, int helpers) {
    const std::lock_guard lock(mutex_);
    if (lent_) return 0;
    while (static_cast<int>(sleepers_.size()) < helpers) {
        Sleeper& s = sleepers_.emplace_back();
        try {
            // Its own count by reference: the deque may grow meanwhile.
            s.thread = std::thread([this, &wakes = s.wakes] { Serve(wakes); });
        } catch (const std::system_error&) {
            // Fewer threads than asked for still trace the whole bundle.
            sleepers_.pop_back();
            break;
        }
    }
    const int lent = std::min(helpers, static_cast<int>(sleepers_.size()));
    if (lent <= 0) return 0;
    lent_ = true;
    finished_.store(0, std::memory_order_relaxed);
    job_.store(&job, std::memory_order_relaxed);
    lentCount_.store(lent, std::memory_order_relaxed);
    // Published by the seats: a thread that takes one sees the job.
    unwoken_.store(0, std::memory_order_relaxed);
    seats_.store(lent, std::memory_order_release);
    WakeNext();
    WakeNext();
    return lent;
}

void TracePool::End() {
    const std::lock_guard lock(mutex_);
    // Threads not yet awake find no seat and sleep on; only those that joined are waited for.
    const int joined =
        lentCount_.load(std::memory_order_relaxed) - seats_.exchange(0, std::memory_order_acq_rel);
    for (int f = finished_.load(std::memory_order_acquire); f < joined;
         f = finished_.load(std::memory_order_acquire))
        finished_.wait(f, std::memory_order_acquire);
    job_.store(nullptr, std::memory_order_relaxed);
    lent_ = false;
}

void TracePool::WakeNext() {
    const int next = unwoken_.fetch_add(1, std::memory_order_relaxed);
    if (next < lentCount_.load(std::memory_order_relaxed)) Wake(next);
}

void TracePool::Wake(int index) {
    Sleeper& s = sleepers_[static_cast<std::size_t>(index)];
    s.wakes.fetch_add(1, std::memory_order_release);
    s.wakes.notify_one();
}

void TracePool::Serve(std::atomic<std::uint32_t>& wakes) {
    std::uint32_t seen = 0;
    for (;;) {
        wakes.wait(seen, std::memory_order_acquire);
        seen = wakes.load(std::memory_order_acquire);
        int seats = seats_.load(std::memory_order_acquire);
        while (seats > 0 &&
               !seats_.compare_exchange_weak(seats, seats - 1, std::memory_order_acq_rel))
            ;
        if (seats <= 0) continue;  // woken too late: the job has ended
        WakeNext();
        WakeNext();
        job_.load(std::memory_order_relaxed)->Work();
        finished_.fetch_add(1, std::memory_order_release);
        finished_.notify_all();
    }
}
