// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/ray_bundle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "foundation/geometry.h"
#include "recording_surface.h"
#include "render/path_drawing.h"
#include "render/scene_renderer.h"
#include "scene/lens.h"
#include "scene/plate.h"
#include "scene/scene_root.h"
#include "scene_builders.h"
#include "trace/bundle_trace.h"

namespace {

// Keeps what the observer is told about each ray.
struct RayLog : BundleObserver {
    struct Ray {
        int index, color;
        std::vector<std::pair<HReal, HReal>> hits;
        RayEnd end;
        PVec last;
        int passes;
    };
    std::vector<Ray> rays;
    int stopAfter = -1;
    void RayStarted(int index, int color, const PVec&) override {
        rays.push_back({index, color, {}, RayEnd::Missed, {}, -1});
    }
    void SurfaceHit(HReal x, HReal y) override { rays.back().hits.emplace_back(x, y); }
    void RayFinished(RayEnd end, const PVec& last) override {
        rays.back().end = end;
        rays.back().last = last;
    }
    void PathTraced(RayPath& path) override { rays.back().passes = path.passes; }
    bool KeepGoing() override { return stopAfter < 0 || static_cast<int>(rays.size()) < stopAfter; }
};

class BundleTest : public ::testing::Test {
protected:
    RecordingSurface surface;
    TLumoApp root{&surface};
    PRayParm rp = StartRayParm();
    RayLog log;
    std::vector<RecordedPrimitive> RayLines() const {
        std::vector<RecordedPrimitive> out;
        for (const auto& p : surface.primitives)
            if (p.kind == RecordedPrimitive::Line && p.pen.Color >= 1 && p.pen.Color <= 7)
                out.push_back(p);
        return out;
    }
};

TEST_F(BundleTest, StartValuesInAnEmptyScene) {
    EXPECT_EQ(rp.KolvoRays, 2);
    EXPECT_EQ(rp.AlRay, 45);
    EXPECT_EQ(rp.ColMas[1], 1);
    for (int k = 2; k <= 7; ++k) EXPECT_EQ(rp.ColMas[k], 0);
    EXPECT_EQ(RP.KolvoRays, 2);
    ASSERT_TRUE(StartRay(root, SceneLight(rp), &log));
    const auto lines = RayLines();
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& l : lines) {
        EXPECT_EQ(l.c[0], 0);
        EXPECT_EQ(l.c[1], 0);
        EXPECT_EQ(l.c[2], std::nearbyint(600 * H_Cos(45)));
        EXPECT_EQ(l.c[3], std::nearbyint(600 * H_Sin(45)));
        EXPECT_EQ(l.pen.Color, 1);
        EXPECT_EQ(l.pen.Width, thik_Ray);
    }
    ASSERT_EQ(log.rays.size(), 3u);
    EXPECT_EQ(log.rays[0].index, -1);
    EXPECT_EQ(log.rays[2].index, 1);
    EXPECT_EQ(log.rays[1].end, RayEnd::Missed);
    EXPECT_NEAR(static_cast<double>(Lumo::Leng(log.rays[1].last)), 600, 1e-12);
}

TEST_F(BundleTest, RayCountsAndColours) {
    const struct {
        std::uint16_t count;
        int rays;
    } cases[] = {{0, 1}, {1, 1}, {2, 3}, {4, 5}, {5, 5}, {65535, 65535}};
    for (const auto& c : cases) {
        rp.KolvoRays = c.count;
        rp.ColMas[1] = 1;
        rp.ColMas[3] = 1;
        log.rays.clear();
        StartRay(root, SceneLight(rp), &log);
        ASSERT_EQ(log.rays.size(), static_cast<std::size_t>(2 * c.rays)) << c.count;
        EXPECT_EQ(SceneLight(rp).RayCount(), 2 * c.rays) << c.count;
        EXPECT_EQ(log.rays[0].index, -(c.rays / 2));
        EXPECT_EQ(log.rays[0].color, 1);
        EXPECT_EQ(log.rays[1].color, 3) << "by index first, colour second";
        EXPECT_EQ(log.rays[1].index, log.rays[0].index);
    }
    rp.ColMas = PColMas{};
    EXPECT_EQ(SceneLight(rp).RayCount(), 0);
    surface.primitives.clear();
    StartRay(root, SceneLight(rp));
    EXPECT_TRUE(RayLines().empty());
}

TEST_F(BundleTest, StepsSpreadTheBundle) {
    rp.KolvoRays = 2;
    rp.XBegRay = 10, rp.YBegRay = 20, rp.AlRay = 0;
    rp.StepX = 1, rp.StepY = 5, rp.StepAl = 90;
    StartRay(root, SceneLight(rp), &log);
    ASSERT_EQ(log.rays.size(), 3u);
    EXPECT_EQ(log.rays[0].last.X, 9);
    EXPECT_EQ(log.rays[0].last.Y, 15);
    EXPECT_NEAR(static_cast<double>(log.rays[0].last.U), -600, 1e-12);
    EXPECT_NEAR(static_cast<double>(log.rays[2].last.U), 600, 1e-12);
}

TEST_F(BundleTest, ThroughALensAndOutWith640) {
    root.Insert(std::make_unique<TLens>(&root, StartLens(), PCoord{300, 150, 0}));
    rp.KolvoRays = 0;
    rp.XBegRay = 100, rp.YBegRay = 180, rp.AlRay = 0;
    StartRay(root, SceneLight(rp), &log);
    ASSERT_EQ(log.rays.size(), 1u);
    const auto& r = log.rays[0];
    EXPECT_EQ(r.end, RayEnd::Free);
    ASSERT_EQ(r.hits.size(), 2u);
    EXPECT_LT(r.hits[0].first, 300 + 70);
    EXPECT_GT(r.hits[1].first, r.hits[0].first);
    EXPECT_NEAR(static_cast<double>(Lumo::Leng(r.last)), 640, 1e-12);
    EXPECT_LT(r.last.U, 0) << "bent towards the axis";
    // Segments: to the lens (twice: root and lens), inside, and the free end.
    const auto lines = RayLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].c[2], lines[1].c[2]);
    EXPECT_EQ(lines[3].c[0], std::nearbyint(r.hits[1].first));
}

TEST_F(BundleTest, RayEndingOnALensEdge) {
    root.Insert(std::make_unique<TLens>(&root, StartLens(), PCoord{300, 150, 0}));
    rp.KolvoRays = 0;
    rp.XBegRay = 328, rp.YBegRay = 0, rp.AlRay = 90;  // straight down onto the upper edge
    StartRay(root, SceneLight(rp), &log);
    ASSERT_EQ(log.rays.size(), 1u);
    EXPECT_EQ(log.rays[0].end, RayEnd::Stopped);
    ASSERT_EQ(log.rays[0].hits.size(), 1u);
    EXPECT_NEAR(static_cast<double>(log.rays[0].hits[0].second), 50, 1e-9);
}

TEST_F(BundleTest, ColoursPartInGlass) {
    root.Insert(std::make_unique<TLens>(&root, StartLens(), PCoord{300, 150, 0}));
    rp.KolvoRays = 0;
    rp.XBegRay = 100, rp.YBegRay = 100, rp.AlRay = 10;
    rp.ColMas[7] = 1;
    StartRay(root, SceneLight(rp), &log);
    ASSERT_EQ(log.rays.size(), 2u);
    const HReal red = GetAngle(0, 0, log.rays[0].last.V, log.rays[0].last.U);
    const HReal violet = GetAngle(0, 0, log.rays[1].last.V, log.rays[1].last.U);
    EXPECT_GT(std::fabs(red - violet), 0.1L);
}

TEST_F(BundleTest, TrappedRayEndsByThePassLimitWithoutAFinalSegment) {
    P4Angle box;
    box.X1 = 0, box.Y1 = 0, box.X2 = 100, box.Y2 = 0, box.X3 = 100, box.Y3 = 100;
    box.X4 = 0, box.Y4 = 100;
    box.T1 = box.T2 = box.T3 = box.T4 = type_Reflection;
    box.Ind = 1;
    root.Insert(std::make_unique<TPlate>(&root, box, PCoord{100, 100, 0}));
    rp.KolvoRays = 0;
    rp.XBegRay = 0, rp.YBegRay = 130, rp.AlRay = 0;
    // Refracting entry is impossible with mirrors all round: the ray bounces off the outside.
    StartRay(root, SceneLight(rp), &log);
    EXPECT_EQ(log.rays[0].end, RayEnd::Free);

    log.rays.clear();
    rp.XBegRay = 150, rp.YBegRay = 130, rp.AlRay = 20;  // starts inside the mirror box
    StartRay(root, SceneLight(rp), &log);
    ASSERT_EQ(log.rays.size(), 1u);
    EXPECT_EQ(log.rays[0].end, RayEnd::Limit);
    EXPECT_EQ(log.rays[0].passes, MaxKolvo);
}

TEST_F(BundleTest, ObserverCanStopTheBundle) {
    rp.KolvoRays = 10;
    log.stopAfter = 4;
    EXPECT_FALSE(StartRay(root, SceneLight(rp), &log));
    EXPECT_EQ(log.rays.size(), 4u);
}

TEST_F(BundleTest, TraceRedrawsTheSceneFirstInOneContext) {
    root.Insert(std::make_unique<TLens>(&root, StartLens(), PCoord{300, 150, 0}));
    StartRay(root, SceneLight(rp));
    ASSERT_GE(surface.primitives.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(surface.primitives[i].pen.Color, col_Elem);
        EXPECT_EQ(surface.primitives[i].heldContexts, 2) << "the bracket and the primitive";
    }
    EXPECT_EQ(surface.BufForDC, 0);
}

}  // namespace

namespace {

// Random plates, lenses and mirrors, some turned, some overlapping, and a fan of rays in every
// colour: with and without the groups' shortcuts every path must agree bit for bit.
struct PathLog : BundleObserver {
    std::vector<HReal> values;
    void RayStarted(int index, int color, const PVec&) override {
        values.push_back(index);
        values.push_back(color);
    }
    void SurfaceHit(HReal x, HReal y) override {
        values.push_back(x);
        values.push_back(y);
    }
    void RayFinished(RayEnd end, const PVec& last) override {
        values.insert(values.end(), {HReal(static_cast<int>(end)), last.X, last.Y, last.V, last.U});
    }
};

// The bundle drawn as StartRay draws it, with the groups' shortcuts on or off.
void Launch(TLumoApp& root, const PRayParm& rp, PathLog& log, bool shortcuts) {
    BundleTraceOptions options;
    options.shortcuts = shortcuts;
    TraceBundle(root, SceneLight(rp), options, [&](RayPath& path) {
        DrawPath(root, root.WinMain->View(), *root.WinMain, path);
        log.RayStarted(path.index, path.color, path.start);
        for (const HitRecord& h : path.hits) log.SurfaceHit(h.x, h.y);
        log.RayFinished(path.end, path.last);
        return true;
    });
}

// Forty of them over an area 800 · scale across, every length `scale` times its usual size.
void AddShortcutScene(TLumoApp& root, HReal scale) {
    std::mt19937 gen(2024);
    std::uniform_real_distribution<double> pos(0, 800), size(20, 200), turn(-180, 180);
    for (int k = 0; k < 40; ++k) {
        const PCoord at{pos(gen) * scale, pos(gen) * scale, k % 3 == 0 ? turn(gen) : 0.0};
        switch (k % 3) {
            case 0: {
                P4Angle p;
                p.X2 = size(gen) * scale, p.Y3 = size(gen) * scale, p.X3 = p.X2 * 0.8;
                p.X4 = -10 * scale, p.Y4 = p.Y3;
                p.T1 = p.T2 = p.T3 = p.T4 = type_Refraction;
                p.T3 = static_cast<std::int16_t>(1 + k % 3);
                p.Ind = static_cast<std::int16_t>(2 + k % 7);
                root.Insert(std::make_unique<TPlate>(&root, p, at));
                break;
            }
            case 1: {
                PLensBuf b = StartLens();
                b.Rad1 = size(gen) * 2 * scale, b.Rad2 = -size(gen) * 2 * scale;
                b.Dsvet = size(gen) * scale, b.Dist = b.Dist * scale;
                b.Ind = static_cast<std::int16_t>(2 + k % 7);
                root.Insert(std::make_unique<TLens>(&root, b, at));
                break;
            }
            default:
                root.Insert(std::make_unique<TSferMirror>(
                    &root, (k % 2 ? size(gen) : -size(gen)) * scale, 60, at));
        }
    }
}

TEST(ExactShortcuts, ChangeNoResult) {
    RecordingSurface surface;
    TLumoApp root(&surface);
    AddShortcutScene(root, 1);
    PRayParm rp;
    rp.KolvoRays = 400;
    rp.XBegRay = 400, rp.YBegRay = 400, rp.AlRay = 0, rp.StepAl = 0.9L;
    for (int c = 1; c <= 7; ++c) rp.ColMas[c] = 1;
    PathLog fast, plain;
    Launch(root, rp, fast, true);
    const auto fastLines = surface.primitives;
    surface.primitives.clear();
    Launch(root, rp, plain, false);
    ASSERT_EQ(fast.values.size(), plain.values.size());
    for (std::size_t i = 0; i < fast.values.size(); ++i)
        ASSERT_EQ(fast.values[i], plain.values[i]) << i;
    ASSERT_EQ(fastLines.size(), surface.primitives.size());
    // Seven values a ray and two a hit: more than three hits a ray on average.
    EXPECT_GT(fast.values.size(), 7u * 401 * (7 + 3 * 2));

    // From a million units away, where the rounding of a hit grows with the distance.
    rp.XBegRay = -1e6L, rp.YBegRay = 0, rp.AlRay = 0.0115L, rp.StepAl = 0.00005L;
    PathLog farFast, farPlain;
    Launch(root, rp, farFast, true);
    Launch(root, rp, farPlain, false);
    ASSERT_EQ(farFast.values.size(), farPlain.values.size());
    for (std::size_t i = 0; i < farFast.values.size(); ++i)
        ASSERT_EQ(farFast.values[i], farPlain.values[i]) << i;
    EXPECT_GT(farFast.values.size(), 7u * 401 * (7 + 2 * 2));
}

// The same scene 1e100 and 1e198 times as large: its hits lie more than 1e99 from the rays'
// starts, where a search measures the distance of its first hit too, and at the larger scale
// some inside a component lie beyond 1e200, where a search never finds a hit.
TEST(ExactShortcuts, ChangeNoResultAtHugeScales) {
    for (const HReal scale : {1e100L, 1e198L}) {
        RecordingSurface surface;
        TLumoApp root(&surface);
        AddShortcutScene(root, scale);
        PRayParm rp;
        rp.KolvoRays = 400;
        rp.XBegRay = 400 * scale, rp.YBegRay = 400 * scale, rp.AlRay = 0, rp.StepAl = 0.9L;
        for (int c = 1; c <= 7; ++c) rp.ColMas[c] = 1;
        PathLog fast, plain;
        Launch(root, rp, fast, true);
        Launch(root, rp, plain, false);
        ASSERT_EQ(fast.values.size(), plain.values.size()) << "scale " << scale;
        for (std::size_t i = 0; i < fast.values.size(); ++i)
            ASSERT_EQ(fast.values[i], plain.values[i]) << "scale " << scale << ", value " << i;
        // Seven values a ray and two a hit: at least one hit a ray on average, and at the
        // larger scale, where some hits lie beyond a search's reach, one for every two rays.
        const std::size_t hits = scale < 1e150L ? 7u * 401 : 7u * 401 / 2;
        EXPECT_GT(fast.values.size(), 7u * 401 * 7 + 2 * hits) << "scale " << scale;
    }
}

}  // namespace
