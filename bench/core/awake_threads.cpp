// SPDX-License-Identifier: GPL-3.0-or-later
#include "awake_threads.h"

AwakeThreads::AwakeThreads(int helpers) {
    for (int t = 1; t <= helpers; ++t) threads_.emplace_back([this, t] { Serve(t); });
}

AwakeThreads::~AwakeThreads() {
    stop_.store(true, std::memory_order_relaxed);
    started_.fetch_add(1, std::memory_order_release);
    for (std::thread& t : threads_) t.join();
}

void AwakeThreads::Run(std::int64_t count, std::int64_t run,
                       const std::function<void(std::int64_t, int)>& work) {
    count_ = count;
    run_ = run;
    work_ = &work;
    next_.store(0, std::memory_order_relaxed);
    finished_.store(0, std::memory_order_relaxed);
    started_.fetch_add(1, std::memory_order_release);
    Claim(0);
    while (finished_.load(std::memory_order_acquire) < static_cast<int>(threads_.size())) {
    }
}

void AwakeThreads::Claim(int thread) {
    for (;;) {
        const std::int64_t first = next_.fetch_add(run_, std::memory_order_relaxed);
        if (first >= count_) return;
        const std::int64_t end = first + run_ < count_ ? first + run_ : count_;
        for (std::int64_t k = first; k < end; ++k) (*work_)(k, thread);
    }
}

void AwakeThreads::Serve(int thread) {
    // A plain spin, without PAUSE: a virtual machine's host may take a pausing core for one
    // waiting on a lock and run something else on it.
    for (std::uint32_t seen = 0;;) {
        std::uint32_t now;
        while ((now = started_.load(std::memory_order_acquire)) == seen) {
        }
        seen = now;
        if (stop_.load(std::memory_order_relaxed)) return;
        Claim(thread);
        finished_.fetch_add(1, std::memory_order_release);
    }
}
