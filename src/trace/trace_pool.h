#pragma once
// The threads that trace bundles: started when a bundle first asks for them and kept, asleep,
// for the next one, so that a bundle of a thousand rays does not spend its time starting
// threads. One bundle at a time has them; a bundle traced meanwhile on another thread starts
// threads of its own. Only the standard library's threads, for ThreadSanitizer.
//
// Waking a sleeping thread costs the waker microseconds on a virtual machine, so the lent
// threads wake one another: the bundle's caller wakes two and goes on to trace, and each
// thread that wakes wakes the next two not yet woken before it works. Whoever is awake takes
// the next: a thread the host is slow to run, as it is for milliseconds once its core has
// been idle a while, holds back no one but itself.

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

// What the pool's threads do for a bundle: Work runs on every thread that joins and returns
// when nothing is left for it to do.
class PoolJob {
public:
    virtual void Work() = 0;

protected:
    ~PoolJob() = default;
};

class TracePool {
public:
    // The process's pool. It is never ended: its threads sleep between bundles, and at exit
    // nothing waits for them.
    static TracePool& Shared();

    // Lends up to `helpers` threads to `job` (started as needed) and returns how many it lent:
    // none while another job has them or when no thread could be started. A lent thread
    // that wakes before End works on the job.
    int Begin(PoolJob& job, int helpers);
    // Waits until every lent thread that joined the job has left its Work; one not yet awake
    // no longer joins. The job must first have been told to stop or have run out of work.
    // Only after Begin lent threads.
    void End();

private:
    struct Sleeper {
        // Raised to wake the thread; it sleeps while the count is the one it last saw.
        std::atomic<std::uint32_t> wakes{0};
        std::thread thread;
    };

    TracePool() = default;
    void Serve(std::atomic<std::uint32_t>& wakes);
    void Wake(int index);
    // Wakes the next lent thread not yet woken, if any.
    void WakeNext();

    std::mutex mutex_;  // Begin and End, and whether the threads are lent
    bool lent_ = false;
    // Never shrinks nor moves: a sleeper is found by its index for as long as the process runs.
    std::deque<Sleeper> sleepers_;
    std::atomic<PoolJob*> job_{nullptr};
    std::atomic<int> lentCount_{0};  // threads 0 .. lentCount_-1 are lent to job_
    std::atomic<int> seats_{0};      // lent threads yet to join; End sets it to 0
    std::atomic<int> unwoken_{0};    // the next lent thread to wake
    std::atomic<int> finished_{0};   // threads that joined and have left Work
};
