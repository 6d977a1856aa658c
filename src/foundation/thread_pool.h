// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The process's one pool of threads, and the ways work runs on it: a loop whose chunks any of
// its threads takes (ParallelFor, PoolLoop when the caller goes on meanwhile), and a pipeline
// whose items are made on any thread and handed over on the calling thread in their order
// (OrderedPipeline). The caller is always one of the threads, so that work goes on when no
// thread can be lent. Only the standard library's threads, so that ThreadSanitizer sees every
// line.
//
// The threads are started when first asked for and kept, asleep, for the next job, so that a
// bundle of a thousand rays does not spend its time starting threads. Several jobs may have
// threads at once; the pool starts more when none is free, each lent as it starts, so that it
// goes to work while the next one is started. Waking a sleeping thread costs the waker
// microseconds on a virtual machine, so the threads lent to a job wake one another: the caller
// wakes two and goes on to work, and each thread that joins wakes the next two not yet woken.
// Whoever is awake takes the next piece of work: a thread the host is slow to run, as it is
// for milliseconds once its core has been idle a while, holds back no one but itself.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// What a job's lent threads do: Work runs on every lent thread that joins, with its number
// among the job's threads (1, 2, ...; 0 is the caller's), and returns when nothing is left
// for it to do.
class PoolJob {
public:
    virtual void Work(int worker) = 0;

protected:
    ~PoolJob() = default;
};

class ThreadPool {
public:
    class Crew;

    // The process's pool. It is never ended: its threads sleep between jobs, and at exit
    // nothing waits for them.
    static ThreadPool& Shared();

private:
    // A thread's part in a job: lent and not yet joined, working, or free.
    enum : std::uint32_t { kFree, kLent, kWorking };
    struct Sleeper {
        // Raised to wake the thread; it sleeps while the count is the one it last saw.
        std::atomic<std::uint32_t> wakes{0};
        std::atomic<std::uint32_t> state{kFree};
        // The job it is lent to: written before it is lent, read once it has joined.
        Crew* crew = nullptr;
        bool assigned = false;  // under the mutex: lent to a crew that has not ended
        std::thread thread;
    };

    ThreadPool();
    void Serve(Sleeper& s);

    std::mutex mutex_;
    // Never shrinks nor moves: a sleeper stays where it is for as long as the process runs.
    std::deque<Sleeper> sleepers_;
};

// Up to `helpers` of the pool's threads lent to one job for as long as the crew lasts (however the
// job ends, by an exception included); fewer when no more could be started.
class ThreadPool::Crew {
public:
    Crew(PoolJob& job, int helpers, ThreadPool& pool = ThreadPool::Shared());
    ~Crew() { End(); }
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;

    int Lent() const { return lent_.load(std::memory_order_relaxed); }
    // Waits until every lent thread that joined the job has left its Work; one not yet awake
    // no longer joins. The job must first have been told to stop or have run out of work.
    void End();

private:
    friend class ThreadPool;
    // Wakes the next lent thread not yet woken, if any.
    void WakeNext();

    ThreadPool& pool_;
    PoolJob& job_;
    // Members [0, lent_) are lent; a thread that joins reads them while more are taken.
    const std::unique_ptr<Sleeper*[]> members_;
    std::atomic<int> lent_{0};
    std::atomic<int> unwoken_{0};  // the next member to wake
    std::atomic<int> joined_{0};   // members that joined: their worker numbers
    bool ended_ = false;
};

// A loop over [0, count) in chunks of `chunk`, each chunk run once as body(begin, end,
// worker), on lent threads while the caller goes on, and on the caller too once it joins.
// Worker numbers are below helpers + 1.
class PoolLoop final : private PoolJob {
public:
    using Body = std::function<void(std::int64_t begin, std::int64_t end, int worker)>;

    PoolLoop() = default;
    ~PoolLoop() { Join(); }
    PoolLoop(const PoolLoop&) = delete;
    PoolLoop& operator=(const PoolLoop&) = delete;

    // Joins the loop started before, then lends up to `helpers` threads to this one and
    // returns at once; what the body reads must stay until Join.
    void Start(std::int64_t count, std::int64_t chunk, int helpers, Body body);
    // Runs the chunks no thread has taken yet on the calling thread, then waits until every
    // chunk is done.
    void Join();

private:
    void Work(int worker) override;

    Body body_;
    std::int64_t count_ = 0, chunk_ = 1;
    std::atomic<std::int64_t> next_{0};
    std::optional<ThreadPool::Crew> crew_;
};

// The loop run to its end on the caller and up to `helpers` lent threads.
void ParallelFor(std::int64_t count, std::int64_t chunk, int helpers, const PoolLoop::Body& body);

// Items [0, count) made by make(item, worker) on the caller and up to `helpers` lent threads
// and handed over by take(item) on the calling thread, in their order. At most `window` items
// are made ahead of the one taken: an item's memory may be reused for item + window once it
// is taken. Items are claimed in order. take returning false stops the pipeline at once (no
// further item is taken) and the function returns false; worker numbers are below
// helpers + 1. While the item to take is not ready, the caller makes the next one instead.
bool OrderedPipeline(std::int32_t count, std::int32_t window, int helpers,
                     const std::function<void(std::int32_t item, int worker)>& make,
                     const std::function<bool(std::int32_t item)>& take);
