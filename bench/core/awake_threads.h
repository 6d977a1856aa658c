// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Threads that never sleep: from construction to destruction each spins, waiting for the next
// bundle. What they make of a bundle has nothing of waking a thread in it, only the rays and
// the claiming of them: the yardstick for a pool whose threads sleep between bundles.

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

class AwakeThreads {
public:
    // `helpers` threads besides the caller.
    explicit AwakeThreads(int helpers);
    ~AwakeThreads();
    AwakeThreads(const AwakeThreads&) = delete;
    AwakeThreads& operator=(const AwakeThreads&) = delete;

    // Items 0 .. count - 1 in runs of `run`, claimed by the caller and the helpers; returns
    // once all are done. `work(item, thread)`, thread 0 being the caller's.
    void Run(std::int64_t count, std::int64_t run,
             const std::function<void(std::int64_t, int)>& work);

private:
    void Serve(int thread);
    void Claim(int thread);

    std::vector<std::thread> threads_;
    alignas(64) std::atomic<std::uint32_t> started_{0};  // raised by Run; the helpers spin on it
    alignas(64) std::atomic<std::int64_t> next_{0};
    alignas(64) std::atomic<int> finished_{0};
    std::atomic<bool> stop_{false};
    std::int64_t count_ = 0, run_ = 1;
    const std::function<void(std::int64_t, int)>* work_ = nullptr;
};
