// The threads kept between bundles: bundle after bundle on any number of them, two bundles at
// the same time (one on the kept threads, the other on threads of its own), and a bundle
// whose taker throws, each giving the paths of one thread.

#include "trace/trace_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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
    const bool all = TraceBundle(root, rp, options, [&](RayPath& p) {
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

class TracePoolTest : public testing::Test {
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

TEST_F(TracePoolTest, BundleAfterBundleOnAnyNumberOfThreads) {
    // Growing, shrinking and growing again: the kept threads serve each bundle.
    for (const int threads : {2, 8, 3, 0, 16, 2}) EXPECT_EQ(Fingerprint(*root_, rp_, threads), one_) << threads;
}

TEST_F(TracePoolTest, TwoBundlesAtOnce) {
    // Each on a scene of its own: a bundle settles its scene before it traces.
    const auto copy = random_scene::Scene(nullptr, 5, 40);
    std::vector<unsigned char> a, b;
    std::thread other([&] { a = Fingerprint(*copy, rp_, 4); });
    b = Fingerprint(*root_, rp_, 4);
    other.join();
    EXPECT_EQ(a, one_);
    EXPECT_EQ(b, one_);
}

TEST_F(TracePoolTest, ABundleTracedWhileAnotherHoldsTheThreads) {
    // Taken inside the first bundle, so the kept threads are surely the first one's.
    const auto copy = random_scene::Scene(nullptr, 5, 40);
    std::vector<unsigned char> inner;
    BundleTraceOptions options;
    options.threads = 4;
    int taken = 0;
    EXPECT_TRUE(TraceBundle(*root_, rp_, options, [&](RayPath&) {
        if (taken++ == 0) inner = Fingerprint(*copy, rp_, 4);
        return true;
    }));
    EXPECT_EQ(inner, one_);
    EXPECT_EQ(Fingerprint(*root_, rp_, 4), one_);
}

TEST_F(TracePoolTest, BundlesInsideABundleOnItsThread) {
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

TEST_F(TracePoolTest, ATakerThatThrowsGivesTheThreadsBack) {
    BundleTraceOptions options;
    options.threads = 6;
    int taken = 0;
    EXPECT_THROW(TraceBundle(*root_, rp_, options,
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
    void Work() override {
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

TEST(TracePool, EveryLentThreadIsWoken) {
    // The lent threads wake one another: none may be left asleep, however many are lent.
    for (const int helpers : {1, 2, 3, 7, 14}) {
        JoinEveryone job;
        job.Expect(helpers);
        const int lent = TracePool::Shared().Begin(job, helpers);
        ASSERT_EQ(lent, helpers);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (job.Joined() < lent && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(job.Joined(), lent) << helpers;
        TracePool::Shared().End();
    }
}

}  // namespace
