// SPDX-License-Identifier: GPL-3.0-or-later
// The pool's threads kept between jobs: bundle after bundle on any number of them, two bundles
// at the same time, a bundle whose taker throws, each giving the paths of one thread; and the
// loop and the ordered pipeline every parallel job is made of.

#include "foundation/thread_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "random_scene.h"
#include "trace/bundle_trace.h"

namespace {

// Every point and end of each path, to the bit, in the order handed over.
// `taken` is called after each path with the count handed over so far.
std::vector<unsigned char> Fingerprint(TLumoApp& root, const PRayParm& rp, int threads,
                                       const std::function<void(int)>& taken = {}) {
    std::vector<unsigned char> out;
    const auto put = [&out](HReal v) {
        const auto* b = reinterpret_cast<const unsigned char*>(&v);
        out.insert(out.end(), b, b + 10);
    };
    BundleTraceOptions options;
    options.threads = threads;
    int count = 0;
    const bool all = TraceBundle(root, SceneLight(rp), options, [&](RayPath& p) {
        out.push_back(static_cast<unsigned char>(p.color));
        out.push_back(static_cast<unsigned char>(p.end));
        put(p.start.X), put(p.start.Y), put(p.last.X), put(p.last.Y);
        for (const HitRecord& h : p.hits) put(h.x), put(h.y), put(h.outV), put(h.outU);
        if (taken) taken(++count);
        return true;
    });
    EXPECT_TRUE(all);
    return out;
}

class PooledBundleTest : public testing::Test {
protected:
    void SetUp() override {
        root_ = random_scene::Scene(nullptr, 5, 40);
        one_ = Fingerprint(*root_, rp_, 1);
        ASSERT_FALSE(one_.empty());
    }
    std::unique_ptr<TLumoApp> root_;
    const PRayParm rp_ = random_scene::Bundle(400);
    std::vector<unsigned char> one_;
};

TEST_F(PooledBundleTest, BundleAfterBundleOnAnyNumberOfThreads) {
    // Growing, shrinking and growing again: the kept threads serve each bundle.
    for (const int threads : {2, 8, 3, 0, 16, 2})
        EXPECT_EQ(Fingerprint(*root_, rp_, threads), one_) << threads;
}

TEST_F(PooledBundleTest, TwoBundlesAtOnce) {
    // Each on a scene of its own: a bundle settles its scene before it traces.
    const auto copy = random_scene::Scene(nullptr, 5, 40);
    std::vector<unsigned char> a, b;
    std::thread other([&] { a = Fingerprint(*copy, rp_, 4); });
    b = Fingerprint(*root_, rp_, 4);
    other.join();
    EXPECT_EQ(a, one_);
    EXPECT_EQ(b, one_);
}

TEST_F(PooledBundleTest, ABundleTracedWhileAnotherHoldsTheThreads) {
    // Taken inside the first bundle, so the kept threads are surely the first one's.
    const auto copy = random_scene::Scene(nullptr, 5, 40);
    std::vector<unsigned char> inner;
    BundleTraceOptions options;
    options.threads = 4;
    int taken = 0;
    EXPECT_TRUE(TraceBundle(*root_, SceneLight(rp_), options, [&](RayPath&) {
        if (taken++ == 0) inner = Fingerprint(*copy, rp_, 4);
        return true;
    }));
    EXPECT_EQ(inner, one_);
    EXPECT_EQ(Fingerprint(*root_, rp_, 4), one_);
}

TEST_F(PooledBundleTest, BundlesInsideABundleOnItsThread) {
    // The outer bundle holds the calling thread's kept ring while the inner ones trace: each
    // traces into memory of its own, and the outer's paths still come whole and in order.
    const auto copy = random_scene::Scene(nullptr, 5, 40);
    std::vector<std::vector<unsigned char>> inner;
    const auto outer = Fingerprint(*root_, rp_, 4, [&](int taken) {
        if (taken == 1 || taken == 600) inner.push_back(Fingerprint(*copy, rp_, 3));
    });
    EXPECT_EQ(outer, one_);
    ASSERT_EQ(inner.size(), 2u);
    for (const auto& f : inner) EXPECT_EQ(f, one_);
    // The kept ring is the thread's again.
    EXPECT_EQ(Fingerprint(*root_, rp_, 5), one_);
}

TEST_F(PooledBundleTest, ATakerThatThrowsGivesTheThreadsBack) {
    BundleTraceOptions options;
    options.threads = 6;
    int taken = 0;
    EXPECT_THROW(TraceBundle(*root_, SceneLight(rp_), options,
                             [&](RayPath&) -> bool {
                                 if (++taken == 50) throw std::runtime_error("taker");
                                 return true;
                             }),
                 std::runtime_error);
    EXPECT_EQ(taken, 50);
    EXPECT_EQ(Fingerprint(*root_, rp_, 6), one_);
}

// Holds every thread that joins until all the lent ones have, or until a deadline.
class JoinEveryone final : public PoolJob {
public:
    void Expect(int lent) { lent_ = lent; }
    void Work(int) override {
        joined_.fetch_add(1);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (joined_.load() < lent_ && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
    }
    int Joined() const { return joined_.load(); }

private:
    std::atomic<int> joined_{0};
    std::atomic<int> lent_{0};
};

// Waits until the job's lent threads have all joined, or until a deadline.
void AwaitJoined(const JoinEveryone& job, int lent) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (job.Joined() < lent && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(ThreadPool, EveryLentThreadIsWoken) {
    // The lent threads wake one another: none may be left asleep, however many are lent.
    for (const int helpers : {1, 2, 3, 7, 14}) {
        JoinEveryone job;
        job.Expect(helpers);
        ThreadPool::Crew crew(job, helpers);
        ASSERT_EQ(crew.Lent(), helpers);
        AwaitJoined(job, helpers);
        EXPECT_EQ(job.Joined(), helpers) << helpers;
    }
}

TEST(ThreadPool, CrewsAtOnceHaveThreadsOfTheirOwn) {
    // Each job holds every thread of its crew until all have joined: two crews out at once
    // can only both be whole on threads apart.
    JoinEveryone first, second;
    first.Expect(5);
    second.Expect(4);
    ThreadPool::Crew a(first, 5);
    ThreadPool::Crew b(second, 4);
    ASSERT_EQ(a.Lent(), 5);
    ASSERT_EQ(b.Lent(), 4);
    AwaitJoined(first, 5);
    AwaitJoined(second, 4);
    EXPECT_EQ(first.Joined(), 5);
    EXPECT_EQ(second.Joined(), 4);
}

TEST(ParallelFor, EveryIndexOnceOnWorkersOfItsOwn) {
    for (const int helpers : {0, 1, 3, 8})
        for (const std::int64_t chunk : {1, 7, 64})
            for (const std::int64_t count : {0, 1, 1000}) {
                SCOPED_TRACE(testing::Message() << helpers << " helpers, chunks of " << chunk
                                                << ", " << count << " items");
                std::vector<std::atomic<int>> seen(static_cast<std::size_t>(count));
                std::atomic<bool> workerInRange{true};
                ParallelFor(
                    count, chunk, helpers, [&](std::int64_t begin, std::int64_t end, int worker) {
                        if (worker < 0 || worker > helpers || end - begin > chunk || begin >= end)
                            workerInRange = false;
                        for (std::int64_t i = begin; i < end; ++i)
                            ++seen[static_cast<std::size_t>(i)];
                    });
                EXPECT_TRUE(workerInRange);
                for (std::size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i].load(), 1) << i;
            }
}

TEST(OrderedPipeline, TakesEveryItemInOrderWithinItsWindow) {
    constexpr std::int32_t kItems = 5000, kWindow = 16;
    for (const int helpers : {0, 1, 6}) {
        SCOPED_TRACE(testing::Message() << helpers << " helpers");
        std::vector<std::int32_t> slots(kWindow, -1);
        std::atomic<std::int32_t> furthest{-1};
        std::vector<std::int32_t> taken;
        bool aheadOfWindow = false;
        EXPECT_TRUE(OrderedPipeline(
            kItems, kWindow, helpers,
            [&](std::int32_t item, int) {
                slots[static_cast<std::size_t>(item % kWindow)] = item;
                std::int32_t f = furthest.load();
                while (f < item && !furthest.compare_exchange_weak(f, item)) {
                }
            },
            [&](std::int32_t item) {
                aheadOfWindow = aheadOfWindow || furthest.load() >= item + kWindow;
                taken.push_back(slots[static_cast<std::size_t>(item % kWindow)]);
                return true;
            }));
        EXPECT_FALSE(aheadOfWindow);
        ASSERT_EQ(taken.size(), static_cast<std::size_t>(kItems));
        for (std::int32_t i = 0; i < kItems; ++i) ASSERT_EQ(taken[static_cast<std::size_t>(i)], i);
    }
}

TEST(OrderedPipeline, ATakeThatRefusesStopsAtOnce) {
    std::atomic<std::int32_t> made{0};
    std::int32_t last = -1;
    EXPECT_FALSE(OrderedPipeline(
        100000, 32, 4, [&](std::int32_t, int) { ++made; },
        [&](std::int32_t item) {
            last = item;
            return item < 10;
        }));
    EXPECT_EQ(last, 10);
    // Nothing beyond the window was made after the stop.
    EXPECT_LE(made.load(), 10 + 32);
}

}  // namespace
