#pragma once
// The threads that trace bundles: started when a bundle first asks for them and kept, asleep,
// for the next one, so that a bundle of a thousand rays does not spend its time starting
// threads. One bundle at a time has them; a bundle traced meanwhile on another thread starts
// threads of its own. Only the standard library's threads, for ThreadSanitizer.

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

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
    // none while another job has them or when no thread could be started. Every lent thread
    // works on the job until End.
    int Begin(PoolJob& job, int helpers);
    // Waits until every lent thread has left the job's Work; the job must first have been
    // told to stop or have run out of work. Only after Begin lent threads.
    void End();

private:
    TracePool() = default;
    void Serve();

    std::mutex mutex_;
    std::condition_variable wake_, left_;
    std::vector<std::thread> threads_;
    PoolJob* job_ = nullptr;
    int wanted_ = 0;  // threads still to join the job
    int active_ = 0;  // threads inside the job's Work
};
