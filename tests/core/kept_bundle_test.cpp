// SPDX-License-Identifier: GPL-3.0-or-later
// A bundle kept by the threads that trace it: each path put in its place from whichever thread
// traced it, in any order, gives the bundle the calling thread would keep by adding the paths
// handed over one by one, whatever was skipped or stopped, and the memory is reused and
// given back.

#include "trace/kept_bundle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "trace/ray_bundle.h"

namespace {

bool Same(HReal a, HReal b) { return std::memcmp(&a, &b, 10) == 0; }

// A bundle of 2·half + 1 rays in the colours given, each with a path of its own: random
// reals (zeros of both signs among them), hits that leave elsewhere now and then, and a few
// paths longer than the blocks the hits are kept in.
struct Bundle {
    PRayParm rp;
    std::vector<RayPath> paths;  // in the bundle's order
};

Bundle MakeBundle(int half, std::initializer_list<int> colours, unsigned seed,
                  bool longPaths = true) {
    Bundle b;
    b.rp = StartRayParm();
    b.rp.KolvoRays = static_cast<std::uint16_t>(2 * half);
    for (int c = 1; c <= 7; ++c) b.rp.ColMas[c] = 0;
    for (int c : colours) b.rp.ColMas[c] = 1;
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> any(-1e3, 1e3);
    const auto real = [&]() -> HReal { return rng() % 17 == 0 ? -0.0L : HReal(any(rng)) / 3; };
    for (int i = -half; i <= half; ++i)
        for (int c = 1; c <= 7; ++c) {
            if (!b.rp.ColMas[c]) continue;
            RayPath p;
            p.index = i;
            p.color = c;
            p.start.X = real(), p.start.Y = real();
            p.last.X = real(), p.last.Y = real(), p.last.V = real(), p.last.U = real();
            p.end = static_cast<RayEnd>(rng() % 5);
            p.passes = static_cast<std::int32_t>(rng() % 200);
            const std::size_t hits = longPaths && rng() % 23 == 0 ? 4096 + rng() % 9000 : rng() % 9;
            for (std::size_t k = 0; k < hits; ++k) {
                HitRecord h;
                h.x = h.leaveX = real();
                h.y = h.leaveY = real();
                if (rng() % 4 == 0) h.leaveX = real();
                h.component = static_cast<std::int32_t>(rng() % 50);
                h.surface = static_cast<std::int32_t>(rng() % 4);
                h.event = static_cast<HitEvent>(rng() % 3);
                h.entering = rng() % 2;
                p.hits.push_back(h);
            }
            b.paths.push_back(std::move(p));
        }
    return b;
}

void ExpectKeeps(const KeptBundle& kept, const std::vector<const RayPath*>& want) {
    ASSERT_EQ(kept.RayCount(), want.size());
    std::size_t hits = 0;
    for (std::size_t i = 0; i < want.size(); ++i) {
        const RayPath p = kept.Path(i), &q = *want[i];
        ASSERT_EQ(p.index, q.index) << i;
        ASSERT_EQ(p.color, q.color) << i;
        ASSERT_EQ(p.end, q.end) << i;
        ASSERT_EQ(p.passes, q.passes) << i;
        ASSERT_TRUE(Same(p.start.X, q.start.X) && Same(p.start.Y, q.start.Y)) << i;
        ASSERT_TRUE(Same(p.last.X, q.last.X) && Same(p.last.V, q.last.V) &&
                    Same(p.last.U, q.last.U))
            << i;
        ASSERT_EQ(p.hits.size(), q.hits.size()) << i;
        for (std::size_t k = 0; k < p.hits.size(); ++k) {
            const HitRecord &g = p.hits[k], &h = q.hits[k];
            ASSERT_TRUE(Same(g.x, h.x) && Same(g.y, h.y) && Same(g.leaveX, h.leaveX) &&
                        Same(g.leaveY, h.leaveY))
                << i << " " << k;
            ASSERT_EQ(g.component, h.component);
            ASSERT_EQ(g.surface, h.surface);
            ASSERT_EQ(g.event, h.event);
            ASSERT_EQ(g.entering, h.entering);
        }
        hits += q.hits.size();
    }
    EXPECT_EQ(kept.HitCount(), hits);
}

struct FillCase {
    const char* name;
    int threads;
    int stopAfter;  // paths handed over before the bundle stops; -1: all of them
    int skipEvery;  // every so many places have no path (a ray beyond the reals); 0: none
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class KeptFillerTest : public ::testing::TestWithParam<FillCase> {};

// The threads put the paths in an order of their own, all of them, also those traced ahead of
// a stop; the caller takes them in the bundle's order.
void Fill(KeptBundle& kept, const Bundle& b, const FillCase& c, std::vector<const RayPath*>& want) {
    std::vector<const RayPath*> traced;
    for (std::size_t k = 0; k < b.paths.size(); ++k)
        if (c.skipEvery == 0 || k % static_cast<std::size_t>(c.skipEvery) != 3)
            traced.push_back(&b.paths[k]);
    KeptBundle::Filler filler(kept, SceneLight(b.rp));
    std::vector<std::thread> threads;
    for (int t = 0; t < c.threads; ++t)
        threads.emplace_back([&, t] {
            std::vector<const RayPath*> mine;
            for (std::size_t k = static_cast<std::size_t>(t); k < traced.size();
                 k += static_cast<std::size_t>(c.threads))
                mine.push_back(traced[k]);
            std::shuffle(mine.begin(), mine.end(), std::mt19937(static_cast<unsigned>(t)));
            for (const RayPath* p : mine) filler.Put(*p);
        });
    for (std::thread& t : threads) t.join();
    want.clear();
    for (const RayPath* p : traced) {
        if (c.stopAfter >= 0 && static_cast<int>(want.size()) == c.stopAfter) break;
        filler.Taken(*p);
        want.push_back(p);
    }
}

TEST_P(KeptFillerTest, KeepsWhatAddingInOrderKeeps) {
    const FillCase& c = GetParam();
    const Bundle b = MakeBundle(60, {1, 3, 7}, 5);
    KeptBundle kept;
    std::vector<const RayPath*> want;
    Fill(kept, b, c, want);
    ExpectKeeps(kept, want);
    KeptBundle added;
    for (const RayPath* p : want) added.Add(*p);
    ExpectKeeps(added, want);
}

INSTANTIATE_TEST_SUITE_P(Fills, KeptFillerTest,
                         ::testing::Values(FillCase{"WholeOneThread", 1, -1, 0},
                                           FillCase{"WholeFourThreads", 4, -1, 0},
                                           FillCase{"StoppedEarly", 4, 150, 0},
                                           FillCase{"NoneHandedOver", 3, 0, 0},
                                           FillCase{"RaysWithoutPaths", 4, -1, 7},
                                           FillCase{"SkippedAndStopped", 2, 90, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// A fill reuses the memory of the one before and keeps the new bundle alone; one far smaller
// after a large one gives the rest back once trimmed.
TEST(KeptFillerTest, ReusesThenGivesBack) {
    const Bundle large = MakeBundle(2000, {1, 2, 3, 4, 5, 6, 7}, 9, false);
    const Bundle small = MakeBundle(3, {2}, 11, false);
    KeptBundle kept;
    std::vector<const RayPath*> want;
    Fill(kept, large, {"large", 4, -1, 0}, want);
    const std::size_t bytes = kept.Bytes();
    Fill(kept, small, {"small", 2, -1, 0}, want);
    ExpectKeeps(kept, want);
    EXPECT_EQ(kept.Bytes(), bytes) << "the memory stays for the next bundle";
    kept.Trim();
    EXPECT_LT(kept.Bytes(), bytes / 10);
    ExpectKeeps(kept, want);
    Fill(kept, large, {"again", 3, -1, 0}, want);
    ExpectKeeps(kept, want);
}

}  // namespace
