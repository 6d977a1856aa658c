#include "trace/trace_pool.h"

#include <algorithm>
#include <system_error>

TracePool& TracePool::Shared() {
    // Never destroyed: a thread that sleeps in it at exit must not find it gone.
    static TracePool* const pool = new TracePool;
    return *pool;
}

int TracePool::Begin(PoolJob& job, int helpers) {
    std::unique_lock lock(mutex_);
    if (job_) return 0;
    while (static_cast<int>(threads_.size()) < helpers) {
        try {
            threads_.emplace_back([this] { Serve(); });
        } catch (const std::system_error&) {
            // Fewer threads than asked for still trace the whole bundle.
            break;
        }
    }
    const int lent = std::min(helpers, static_cast<int>(threads_.size()));
    if (lent <= 0) return 0;
    job_ = &job;
    wanted_ = lent;
    lock.unlock();
    // As many woken as lent: the others sleep on. A thread not yet asleep sees the job itself.
    for (int k = 0; k < lent; ++k) wake_.notify_one();
    return lent;
}

void TracePool::End() {
    std::unique_lock lock(mutex_);
    // Threads that have not joined yet no longer do: the job has nothing for them.
    wanted_ = 0;
    left_.wait(lock, [this] { return active_ == 0; });
    job_ = nullptr;
}

void TracePool::Serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return job_ && wanted_ > 0; });
        --wanted_;
        ++active_;
        PoolJob* const job = job_;
        lock.unlock();
        job->Work();
        lock.lock();
        if (--active_ == 0) left_.notify_all();
    }
}
