// SPDX-License-Identifier: GPL-3.0-or-later
// Bundles traced into paths: the same paths on any number of threads, hit records that obey
// the laws of refraction and reflection, and a stop that ends the bundle at once.

#include "trace/bundle_trace.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

#include "random_scene.h"
#include "recording_surface.h"
#include "render/scene_renderer.h"
#include "scene/lens.h"
#include "scene/plate.h"
#include "scene/scene_root.h"
#include "scene_builders.h"
#include "trace/kept_bundle.h"
#include "trace/kept_ray_trace.h"
#include "trace/ray_bundle.h"

namespace {

std::vector<RayPath> Paths(TLumoApp& root, const PRayParm& rp, int threads) {
    std::vector<RayPath> out;
    BundleTraceOptions options;
    options.threads = threads;
    EXPECT_TRUE(TraceBundle(root, SceneLight(rp), options, [&](RayPath& p) {
        out.push_back(std::move(p));
        return true;
    }));
    return out;
}

// Bit for bit, the sign of a zero included.
bool Same(HReal a, HReal b) { return std::memcmp(&a, &b, 10) == 0; }

void ExpectSamePaths(const std::vector<RayPath>& a, const std::vector<RayPath>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        const RayPath &p = a[i], &q = b[i];
        ASSERT_EQ(p.index, q.index) << i;
        ASSERT_EQ(p.color, q.color) << i;
        ASSERT_EQ(p.end, q.end) << i;
        ASSERT_EQ(p.passes, q.passes) << i;
        ASSERT_TRUE(Same(p.last.X, q.last.X) && Same(p.last.Y, q.last.Y) &&
                    Same(p.last.V, q.last.V) && Same(p.last.U, q.last.U))
            << i;
        ASSERT_EQ(p.hits.size(), q.hits.size()) << i;
        for (std::size_t k = 0; k < p.hits.size(); ++k) {
            const HitRecord &h = p.hits[k], &g = q.hits[k];
            const HReal hv[] = {h.x,    h.y,    h.leaveX,  h.leaveY,  h.inV, h.inU,
                                h.outV, h.outU, h.normalV, h.normalU, h.n1,  h.n2};
            const HReal gv[] = {g.x,    g.y,    g.leaveX,  g.leaveY,  g.inV, g.inU,
                                g.outV, g.outU, g.normalV, g.normalU, g.n1,  g.n2};
            for (int f = 0; f < 12; ++f) ASSERT_TRUE(Same(hv[f], gv[f])) << i << " " << k;
            ASSERT_EQ(h.component, g.component);
            ASSERT_EQ(h.surface, g.surface);
            ASSERT_EQ(h.event, g.event);
            ASSERT_EQ(h.entering, g.entering);
        }
    }
}

class ThreadsTest : public ::testing::TestWithParam<int> {};

TEST_P(ThreadsTest, SamePathsAsOneThread) {
    const auto root = random_scene::Scene(nullptr, 11, 60);
    const PRayParm rp = random_scene::Bundle(1200);
    const std::vector<RayPath> one = Paths(*root, rp, 1);
    ASSERT_EQ(one.size(), 1201u * 3);
    int ends[5] = {};
    for (const RayPath& p : one) ++ends[static_cast<int>(p.end)];
    EXPECT_GT(ends[static_cast<int>(RayEnd::Limit)], 0);
    EXPECT_GT(ends[static_cast<int>(RayEnd::Stopped)], 0);
    EXPECT_GT(ends[static_cast<int>(RayEnd::Free)], 0);
    ExpectSamePaths(one, Paths(*root, rp, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Threads, ThreadsTest, ::testing::Values(2, 8),
                         [](const auto& info) { return std::to_string(info.param); });

// The paths' memory is kept from bundle to bundle: a bundle traced after one whose paths were
// long (rays kept to the pass limit) and carried lines and texts gets its own
// paths, nothing of the one before.
TEST(BundleTraceTest, NothingLeftOfTheBundleBefore) {
    const auto root = random_scene::Scene(nullptr, 11, 60);
    const PRayParm small = random_scene::Bundle(150);
    const std::vector<RayPath> alone = Paths(*root, small, 1);
    BundleTraceOptions before;
    before.threads = 4;
    before.prepare = [](RayPath& path) {
        path.lines.assign(path.hits.size() + 1, PixelLine{});
        path.text.assign(100, 'x');
    };
    int limited = 0;
    // Not moved from: their memory stays for the next bundle.
    ASSERT_TRUE(TraceBundle(*root, SceneLight(random_scene::Bundle(1200)), before, [&](RayPath& p) {
        limited += p.end == RayEnd::Limit;
        return true;
    }));
    ASSERT_GT(limited, 0);
    BundleTraceOptions options;
    options.threads = 4;
    std::vector<RayPath> after;
    ASSERT_TRUE(TraceBundle(*root, SceneLight(small), options, [&](RayPath& p) {
        EXPECT_TRUE(p.lines.empty() && p.text.empty()) << p.index;
        after.push_back(p);
        return true;
    }));
    ExpectSamePaths(alone, after);
}

TEST(BundleTraceTest, StopEndsTheBundleAtOnce) {
    const auto root = random_scene::Scene(nullptr, 3);
    for (const int threads : {1, 4}) {
        int taken = 0;
        BundleTraceOptions options;
        options.threads = threads;
        EXPECT_FALSE(TraceBundle(*root, SceneLight(random_scene::Bundle(2000)), options,
                                 [&](RayPath&) { return ++taken < 17; }));
        EXPECT_EQ(taken, 17) << threads;
    }
}

// The runs' hooks: every path prepared in exactly one run, of consecutive paths in order, and
// each run's keep handed back once all its paths are taken, never for the run a stop ends in.
// Each run's keep here holds its paths' index and colour.
TEST(BundleTraceTest, RunsCoverTheBundleInOrder) {
    struct Run final : RunKeep {
        std::vector<std::pair<int, int>> rays;
    };
    class RunChecker final : public PathConsumer {
    public:
        RunChecker(const std::vector<RayPath>& all, int stop) : all_(all), stop_(stop) {}
        bool TakesRuns() const override { return true; }
        void PrepareRun(const RayPath* paths, const char* traced, int count,
                        std::unique_ptr<RunKeep>& keep) const override {
            if (!keep) keep = std::make_unique<Run>();
            auto& run = static_cast<Run&>(*keep);
            run.rays.clear();
            for (int i = 0; i < count; ++i)
                if (traced[i]) run.rays.emplace_back(paths[i].index, paths[i].color);
        }
        bool Take(RayPath& p) override {
            EXPECT_EQ(p.index, all_[static_cast<std::size_t>(count)].index);
            EXPECT_EQ(p.color, all_[static_cast<std::size_t>(count)].color);
            taken.push_back(&p);
            return ++count != stop_;
        }
        void RunTaken(RunKeep& keep) override {
            const auto& run = static_cast<Run&>(keep);
            ASSERT_EQ(run.rays.size(), taken.size());
            for (std::size_t i = 0; i < taken.size(); ++i) {
                ASSERT_EQ(run.rays[i].first, taken[i]->index);
                ASSERT_EQ(run.rays[i].second, taken[i]->color);
            }
            handed += taken.size();
            taken.clear();
            ++runs;
        }

        std::vector<const RayPath*> taken;  // since the last run handed back
        std::size_t handed = 0, runs = 0;
        int count = 0;

    private:
        const std::vector<RayPath>& all_;
        const int stop_;
    };
    const auto root = random_scene::Scene(nullptr, 3);
    const PRayParm rp = random_scene::Bundle(2000);
    const std::vector<RayPath> all = Paths(*root, rp, 1);
    for (const int threads : {1, 4, 8}) {
        for (const int stop : {-1, 1234}) {
            BundleTraceOptions options;
            options.threads = threads;
            RunChecker checker(all, stop);
            const bool whole = TraceBundle(*root, SceneLight(rp), options, checker);
            EXPECT_EQ(whole, stop < 0);
            const std::size_t want = stop < 0 ? all.size() : static_cast<std::size_t>(stop);
            EXPECT_EQ(static_cast<std::size_t>(checker.count), want) << threads;
            // Stopped within a run: its paths taken are not handed back with it.
            EXPECT_EQ(checker.handed + checker.taken.size(), want) << threads;
            if (stop > 0) {
                EXPECT_GT(checker.taken.size(), 0u) << threads;
            }
            // On one thread every ray is a run of its own.
            if (threads == 1) {
                EXPECT_EQ(checker.runs, checker.handed);
            } else {
                EXPECT_GT(checker.runs, 1u) << threads;
            }
        }
    }
}

// A bundle far larger than the paths the threads may trace ahead, so that the slots they trace
// into are used again and again, handed over to a consumer slower than the tracers: the ring
// is full most of the time and every free slot is claimed at once. No path may change while
// the consumer holds it, and every one arrives whole, in order.
TEST(BundleTraceTest, ASlowConsumerOfABigBundleGetsEveryPathWhole) {
    TLumoApp root(nullptr);
    root.Insert(std::make_unique<TLens>(&root, StartLens(), PCoord{300, 150, 0}));
    root.Insert(std::make_unique<TPlate>(&root, StartPlate(), PCoord{500, 60, 20}));
    root.Insert(std::make_unique<TSferMirror>(&root, -300, 30, PCoord{800, 150, 0}));
    PRayParm rp;
    rp.KolvoRays = 40000;
    rp.XBegRay = 0, rp.YBegRay = 150, rp.StepY = 260.0L / 40000, rp.StepAl = 10.0L / 40000;
    rp.ColMas[3] = 1;
    const std::vector<RayPath> one = Paths(root, rp, 1);
    ASSERT_EQ(one.size(), 40001u);
    for (const int threads : {3, 8}) {
        BundleTraceOptions options;
        options.threads = threads;
        std::vector<RayPath> taken;
        taken.reserve(one.size());
        ASSERT_TRUE(TraceBundle(root, SceneLight(rp), options, [&](RayPath& p) {
            const std::size_t k = taken.size();
            taken.push_back(p);
            if (k % 64 == 0) {
                // Held for a while: the tracers fill the ring meanwhile, and the path must
                // not change under the consumer.
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                EXPECT_NO_FATAL_FAILURE(ExpectSamePaths({taken.back()}, {p})) << k;
            }
            return true;
        }));
        ExpectSamePaths(one, taken);
    }
}

// Rays that cannot be started (beyond the reals) have no path on any number of threads, even
// where the slot they would have been traced into held a path of an earlier bundle.
TEST(BundleTraceTest, RaysThatCannotStartHaveNoPathOnAnyThreads) {
    const auto root = random_scene::Scene(nullptr, 11);
    // Half the indices start beyond the reals.
    PRayParm far = random_scene::Bundle(1200);
    far.StepX = std::numeric_limits<HReal>::max() / 300;
    const std::vector<RayPath> one = Paths(*root, far, 1);
    ASSERT_GT(one.size(), 0u);
    ASSERT_LT(one.size(), 1201u * 3 * 2 / 3);
    for (const RayPath& p : one) ASSERT_LE(std::abs(p.index), 300) << p.index;
    for (const int threads : {2, 4, 8}) {
        // Every slot holding a path, then the bundle with holes.
        const std::vector<RayPath> whole = Paths(*root, random_scene::Bundle(1200), threads);
        ASSERT_EQ(whole.size(), 1201u * 3);
        ExpectSamePaths(one, Paths(*root, far, threads));
    }
}

TEST(BundleTraceTest, EveryThreadCountOfATinyBundle) {
    TLumoApp root(nullptr);
    root.Insert(std::make_unique<TLens>(&root, StartLens(), PCoord{300, 150, 0}));
    PRayParm rp;
    rp.KolvoRays = 2, rp.XBegRay = 100, rp.YBegRay = 150, rp.StepY = 20, rp.ColMas[2] = 1;
    const auto one = Paths(root, rp, 1);
    ASSERT_EQ(one.size(), 3u);
    for (const int threads : {0, 3, 64}) ExpectSamePaths(one, Paths(root, rp, threads));
}

// Hit records of the random scene: Snell's law at every refraction, the law of reflection at
// every mirror and total reflection, the normal against the arriving ray.
TEST(HitRecordTest, LawsOfRefractionAndReflection) {
    const auto root = random_scene::Scene(nullptr, 7);
    int refracted = 0, reflected = 0, total = 0;
    for (const RayPath& p : Paths(*root, random_scene::Bundle(), 1)) {
        for (const HitRecord& h : p.hits) {
            const HReal in = std::hypot(h.inV, h.inU), out = std::hypot(h.outV, h.outU);
            ASSERT_NEAR(static_cast<double>(std::hypot(h.normalV, h.normalU)), 1, 1e-18);
            const HReal cosIn = -(h.inV * h.normalV + h.inU * h.normalU) / in;
            ASSERT_GE(cosIn, 0) << "the normal faces the arriving ray";
            const HReal sinIn = (h.inV * h.normalU - h.inU * h.normalV) / in;
            const HReal sinOut = (h.outV * h.normalU - h.outU * h.normalV) / out;
            const HReal cosOut = -(h.outV * h.normalV + h.outU * h.normalU) / out;
            switch (h.event) {
                case HitEvent::Refracted:
                    ++refracted;
                    ASSERT_GT(h.n1, 0);
                    ASSERT_NEAR(static_cast<double>(h.n1 * sinIn),
                                static_cast<double>(h.n2 * sinOut),
                                1e-15 * static_cast<double>(h.n1 + h.n2));
                    ASSERT_GE(cosOut, 0) << "a refracted ray goes on through";
                    break;
                case HitEvent::TotallyReflected:
                    ++total;
                    ASSERT_GT(h.n1 * std::fabs(sinIn), h.n2) << "beyond the critical angle";
                    [[fallthrough]];
                case HitEvent::Reflected:
                    reflected += h.event == HitEvent::Reflected;
                    ASSERT_NEAR(static_cast<double>(sinIn), static_cast<double>(sinOut), 1e-15);
                    ASSERT_NEAR(static_cast<double>(cosIn), static_cast<double>(-cosOut), 1e-15);
                    break;
                case HitEvent::Absorbed:
                    ASSERT_EQ(&h, &p.hits.back());
                    ASSERT_EQ(p.end, RayEnd::Stopped);
                    break;
            }
        }
    }
    EXPECT_GT(refracted, 1000);
    EXPECT_GT(reflected, 100);
    EXPECT_GT(total, 10);
}

TEST(HitRecordTest, ThroughALens) {
    TLumoApp root(nullptr);
    root.Insert(std::make_unique<TLens>(&root, StartLens(), PCoord{300, 150, 30}));
    root.Insert(std::make_unique<TLens>(&root, StartLens(), PCoord{900, 150, 0}));
    PRayParm rp;
    rp.XBegRay = 100, rp.YBegRay = 100, rp.AlRay = 10, rp.ColMas[3] = 1;
    const auto paths = Paths(root, rp, 1);
    ASSERT_EQ(paths.size(), 1u);
    const RayPath& p = paths[0];
    EXPECT_EQ(p.end, RayEnd::Free);
    ASSERT_EQ(p.hits.size(), 2u);
    EXPECT_EQ(p.hits[0].component, 1) << "the lens turned by 30 degrees, inserted first";
    EXPECT_TRUE(p.hits[0].entering);
    EXPECT_FALSE(p.hits[1].entering);
    EXPECT_EQ(p.hits[1].component, 1);
    EXPECT_NE(p.hits[0].surface, p.hits[1].surface);
    EXPECT_EQ(p.hits[0].n1, 1);
    EXPECT_EQ(p.hits[0].n2, p.hits[1].n1);
    EXPECT_GT(p.hits[0].n2, 1.4L);
    EXPECT_EQ(p.hits[1].n2, 1);
    EXPECT_EQ(p.hits[0].event, HitEvent::Refracted);
    // The leaving direction of one hit is the arriving one of the next.
    EXPECT_EQ(p.hits[0].outV, p.hits[1].inV);
    EXPECT_EQ(p.hits[0].outU, p.hits[1].inU);
    EXPECT_EQ(p.passes, 1);
}

// The kept paths of a launch, drawn again, make the launch's ray calls exactly; what a path
// gives back of them is its start, points and end, and a kept ray traced again through the
// same optics gives every hit's directions, normal and indices.
TEST(KeptBundleTest, DrawsAgainAsTheLaunchDrew) {
    RecordingSurface launch;
    const auto root = random_scene::Scene(&launch, 7);
    struct Keeper : BundleObserver {
        KeptBundle kept;
        std::vector<RayPath> paths;
        void PathTraced(RayPath& path) override {
            kept.Add(path);
            paths.push_back(path);
        }
    } keeper;
    ASSERT_TRUE(StartRay(*root, SceneLight(random_scene::Bundle()), &keeper, 4));
    ASSERT_EQ(keeper.kept.RayCount(), keeper.paths.size());
    const std::size_t sceneCalls = [&] {
        RecordingSurface scene;
        SceneRenderer(*root, scene, scene.View()).DrawElements();
        return scene.primitives.size();
    }();
    RecordingSurface again;
    SceneRenderer(*root, again, again.View()).DrawKept(keeper.kept);
    ASSERT_EQ(again.primitives.size() + sceneCalls, launch.primitives.size());
    for (std::size_t i = 0; i < again.primitives.size(); ++i) {
        const RecordedPrimitive &a = again.primitives[i], &b = launch.primitives[sceneCalls + i];
        ASSERT_EQ(a.kind, b.kind) << i;
        ASSERT_EQ(a.pen.Color, b.pen.Color) << i;
        for (int k = 0; k < 4; ++k) ASSERT_TRUE(Same(a.c[k], b.c[k])) << i;
    }
    std::size_t hits = 0;
    for (std::size_t i = 0; i < keeper.paths.size(); ++i) {
        const RayPath p = keeper.kept.Path(i), &q = keeper.paths[i];
        ASSERT_EQ(p.index, q.index);
        ASSERT_EQ(p.color, q.color);
        ASSERT_EQ(p.end, q.end);
        ASSERT_EQ(p.hits.size(), q.hits.size());
        for (std::size_t k = 0; k < p.hits.size(); ++k) {
            ASSERT_TRUE(Same(p.hits[k].x, q.hits[k].x) && Same(p.hits[k].y, q.hits[k].y));
            ASSERT_TRUE(Same(p.hits[k].leaveX, q.hits[k].leaveX));
            ASSERT_EQ(p.hits[k].component, q.hits[k].component);
            ASSERT_EQ(p.hits[k].surface, q.hits[k].surface);
            ASSERT_EQ(p.hits[k].event, q.hits[k].event);
        }
        // What the inspector reads: the ray traced again, to the bit.
        const std::optional<RayPath> again =
            TraceKeptRay(*root, SceneLight(random_scene::Bundle()), keeper.kept, i);
        ASSERT_TRUE(again) << i;
        ASSERT_TRUE(SamePoints(*again, p)) << i;
        for (std::size_t k = 0; k < q.hits.size(); ++k) {
            const HitRecord &g = again->hits[k], &h = q.hits[k];
            ASSERT_TRUE(Same(g.inV, h.inV) && Same(g.inU, h.inU) && Same(g.outV, h.outV) &&
                        Same(g.outU, h.outU) && Same(g.normalV, h.normalV) &&
                        Same(g.normalU, h.normalU) && Same(g.n1, h.n1) && Same(g.n2, h.n2))
                << i << " " << k;
        }
        hits += q.hits.size();
    }
    EXPECT_EQ(keeper.kept.HitCount(), hits);
    keeper.kept.Clear();
    EXPECT_EQ(keeper.kept.RayCount(), 0u);
    EXPECT_EQ(keeper.kept.Bytes(), 0u);
}

// A live frame reuses the memory of the frame before: what it keeps is the new bundle alone,
// as a fresh keeper keeps it.
TEST(KeptBundleTest, ReusedKeepsTheNextBundleAlone) {
    RecordingSurface surface;
    const auto root = random_scene::Scene(&surface, 11);
    KeptBundle reused, fresh;
    const auto keep = [&](KeptBundle& kept, int rays) {
        BundleTraceOptions options;
        options.threads = 2;
        TraceBundle(*root, SceneLight(random_scene::Bundle(rays)), options, [&](RayPath& path) {
            kept.Add(path);
            return true;
        });
    };
    keep(reused, 300);
    const std::size_t bytes = reused.Bytes();
    reused.Reuse();
    EXPECT_EQ(reused.RayCount(), 0u);
    EXPECT_EQ(reused.Bytes(), bytes);
    keep(reused, 120);
    keep(fresh, 120);
    ASSERT_EQ(reused.RayCount(), fresh.RayCount());
    ASSERT_EQ(reused.HitCount(), fresh.HitCount());
    for (std::size_t i = 0; i < fresh.RayCount(); ++i) {
        const RayPath p = reused.Path(i), q = fresh.Path(i);
        ASSERT_EQ(p.index, q.index);
        ASSERT_EQ(p.hits.size(), q.hits.size());
        for (std::size_t k = 0; k < p.hits.size(); ++k)
            ASSERT_TRUE(Same(p.hits[k].x, q.hits[k].x) && Same(p.hits[k].y, q.hits[k].y)) << i;
    }
}

}  // namespace
