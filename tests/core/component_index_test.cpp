// SPDX-License-Identifier: GPL-3.0-or-later
// The component index must name the very component that asking every component in index order
// names: the nearest hit, a tie to the lower index; and the root's index must follow every
// change of the scene.

#include "scene/component_index.h"

#include <gtest/gtest.h>

#include <random>

#include "foundation/geometry.h"
#include "random_scene.h"
#include "scene_builders.h"
#include "trace/bundle_trace.h"

namespace {

// Stand-ins for components: one segment each, boxed as a component's surfaces are.
struct Segment {
    HReal x0, y0, x1, y1;
};

BoundBox BoxOf(const Segment& s) {
    BoxBuilder b;
    b.TakePoint(s.x0, s.y0);
    b.TakePoint(s.x1, s.y1);
    BoundBox box;
    EXPECT_TRUE(b.Widened(box));
    return box;
}

// Where the ray meets the segment, by the parameters along both.
bool Meet(const Segment& s, const PVec& r, HReal& dist) {
    const HReal sv = s.x1 - s.x0, su = s.y1 - s.y0;
    const HReal den = r.V * su - r.U * sv;
    if (den == 0) return false;
    const HReal ox = s.x0 - r.X, oy = s.y0 - r.Y;
    const HReal t = (ox * su - oy * sv) / den, w = (ox * r.U - oy * r.V) / den;
    if (!(t > 0) || w < 0 || w > 1) return false;
    dist = GetLen(r.X + t * r.V, r.Y + t * r.U, r.X, r.Y);
    return true;
}

struct Answer {
    int winner = -1;
    HReal best = 1e200L;
    int asked = 0;
};

Answer AskEvery(const std::vector<Segment>& segs, const PVec& r) {
    Answer a;
    for (int i = 0; i < static_cast<int>(segs.size()); ++i) {
        HReal d = 0;
        ++a.asked;
        if (Meet(segs[static_cast<std::size_t>(i)], r, d) && d < a.best) a.best = d, a.winner = i;
    }
    return a;
}

Answer AskIndex(const ComponentIndex& index, const std::vector<Segment>& segs, const PVec& r) {
    Answer a;
    HReal last = 0;
    a.winner = index.Nearest(
        r,
        [&](int i, HReal& d) {
            ++a.asked;
            return Meet(segs[static_cast<std::size_t>(i)], r, d) && ((last = d), true);
        },
        [&](int) { a.best = last; });
    return a;
}

ComponentIndex IndexOf(const std::vector<Segment>& segs) {
    std::vector<BoundBox> boxes;
    for (const Segment& s : segs) boxes.push_back(BoxOf(s));
    ComponentIndex index;
    index.Build(boxes);
    return index;
}

TEST(ComponentIndex, NamesTheComponentThatAskingEveryOneNames) {
    std::mt19937 gen(8101);
    std::uniform_real_distribution<double> pos(-500, 500), len(0.5, 200), turn(-180, 180);
    int hits = 0, ties = 0;
    for (int scene = 0; scene < 60; ++scene) {
        std::vector<Segment> segs;
        const int count = 1 + scene * 7;
        for (int k = 0; k < count; ++k) {
            // Some components repeat an earlier one exactly: equal distances, a tie.
            if (k > 0 && gen() % 6 == 0) {
                segs.push_back(segs[gen() % segs.size()]);
                continue;
            }
            const HReal x = pos(gen), y = pos(gen), l = len(gen), a = turn(gen);
            segs.push_back({x, y, x + l * H_Cos(a), y + l * H_Sin(a)});
        }
        const ComponentIndex index = IndexOf(segs);
        for (int k = 0; k < 300; ++k) {
            // From inside the scene, or from a million units away.
            const HReal far = k % 4 == 0 ? 1e6L : 0;
            const HReal a = turn(gen);
            PVec r = Ray(pos(gen) - far * H_Cos(a), pos(gen) - far * H_Sin(a), 0, 0);
            const HReal towards = a + (far > 0 ? turn(gen) * 1e-4 : turn(gen));
            r.V = 10 * H_Cos(towards), r.U = 10 * H_Sin(towards);
            // Some directions so long that their length is no longer finite, or so nearly along
            // an axis that the reciprocal of a part is not: some boxes' nearest distances are
            // then no numbers.
            if (k % 10 == 3) r.V = r.V * 1e3000L, r.U = r.U * 1e3000L;
            if (k % 10 == 7) r.U = r.U * 1e-320L;
            const Answer every = AskEvery(segs, r), fast = AskIndex(index, segs, r);
            ASSERT_EQ(every.winner, fast.winner) << "scene " << scene << " ray " << k;
            ASSERT_EQ(every.best, fast.best) << "scene " << scene << " ray " << k;
            hits += every.winner >= 0;
            if (every.winner >= 0)
                for (int i = every.winner + 1; i < count; ++i) {
                    HReal d = 0;
                    if (Meet(segs[static_cast<std::size_t>(i)], r, d) && d == every.best) ++ties;
                }
        }
    }
    EXPECT_GT(hits, 4000);
    EXPECT_GT(ties, 100);
}

TEST(ComponentIndex, AsksOnlyTheComponentsNearTheRay) {
    // A thousand plates' worth of upright segments in a row, 60 units apart.
    std::vector<Segment> row;
    for (int k = 0; k < 1000; ++k) row.push_back({100 + 60.0L * k, -110, 100 + 60.0L * k, 110});
    const ComponentIndex index = IndexOf(row);
    struct Case {
        PVec ray;
        int winner;
        int mostAsked;
    };
    const Case cases[] = {
        {Ray(0, 5, 10, 0), 0, 1},  // along the row: the first one ends the search
        {Ray(100 + 60 * 500 + 30, 5, -10, 0), 500, 1},   // from between two, backwards
        {Ray(100 + 60 * 700 + 30, -500, 0, 10), -1, 0},  // between two, parallel to them
        {Ray(0, 500, 10, 0), -1, 0},                     // above them all
    };
    for (const Case& c : cases) {
        const Answer a = AskIndex(index, row, c.ray);
        EXPECT_EQ(a.winner, c.winner);
        EXPECT_LE(a.asked, c.mostAsked);
        EXPECT_EQ(AskEvery(row, c.ray).winner, c.winner);
    }
}

TEST(ComponentIndex, EmptyAndDirectionlessAskNobody) {
    ComponentIndex empty;
    empty.Build({});
    int asked = 0;
    const auto ask = [&](int, HReal&) { return ++asked, true; };
    EXPECT_EQ(empty.Nearest(Ray(0, 0, 1, 0), ask, [](int) {}), -1);
    const ComponentIndex one = IndexOf({{5, -1, 5, 1}});
    EXPECT_EQ(one.Nearest(Ray(0, 0, 0, 0), ask, [](int) {}), -1);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(one.Nearest(Ray(0, 0, 1, 0), ask, [](int) {}), 0);
    EXPECT_EQ(asked, 1);
}

// Every value of every path of the bundle, traced with or without the groups' shortcuts.
std::vector<HReal> Paths(TLumoApp& root, const PRayParm& rp, bool shortcuts) {
    std::vector<HReal> v;
    BundleTraceOptions options;
    options.shortcuts = shortcuts;
    TraceBundle(root, SceneLight(rp), options, [&](RayPath& path) {
        v.push_back(static_cast<int>(path.end));
        for (const HitRecord& h : path.hits) v.insert(v.end(), {h.x, h.y, h.outV, h.outU});
        v.insert(v.end(), {path.last.X, path.last.Y, path.last.V, path.last.U});
        return true;
    });
    return v;
}

// The root's index is built again whenever a component is moved, turned, inserted or deleted:
// after each change the scene traces as it does when every component is asked.
// Boxes side by side answer box by box as SlabReach does: random boxes, and rays from inside,
// from afar, along an axis, from beyond 1e300 and with directions too small to invert.
TEST(BoxColumns, AnswerAsSlabReach) {
    std::mt19937 gen(8103);
    std::uniform_real_distribution<double> pos(-300, 300), size(0, 120), unit(-1, 1);
    const HReal starts[] = {0, 1e6L, 1e301L};
    const double directions[] = {1, 1e-3, 1e-320, 0};
    int reached = 0, refused = 0;
    for (int scene = 0; scene < 200; ++scene) {
        BoxColumns columns;
        std::vector<BoundBox> boxes;
        const int count = 1 + scene % 16;
        for (int k = 0; k < count; ++k) {
            const double x = pos(gen), y = pos(gen);
            boxes.push_back({x, y, x + size(gen), y + size(gen)});
            columns.Add(boxes.back());
        }
        ASSERT_EQ(columns.Count(), count);
        for (int k = 0; k < 40; ++k) {
            const HReal far = starts[k % 3];
            PVec r =
                Ray(pos(gen) + far * unit(gen), pos(gen) + far * unit(gen), unit(gen), unit(gen));
            if (k % 2 == 0) {
                // Aimed at about the middle of a box.
                const BoundBox& aim = boxes[gen() % boxes.size()];
                r.V = (aim.minX + aim.maxX) / 2 - r.X + unit(gen),
                r.U = (aim.minY + aim.maxY) / 2 - r.Y;
            }
            // Some directions along an axis or too small for their reciprocals.
            if (k % 5 == 1) r.V = 0;
            if (k % 7 == 2) r.U = r.U * directions[k % 4];
            const SlabRay slab(r);
            double tNear[16];
            const std::uint32_t reach = columns.Reach(slab, tNear);
            // Nothing beyond the boxes themselves.
            ASSERT_EQ(reach >> count, 0u) << "scene " << scene << " ray " << k;
            for (int b = 0; b < count; ++b) {
                double t = 0;
                const bool one = SlabReach(slab, boxes[static_cast<std::size_t>(b)], t);
                ASSERT_EQ((reach >> b & 1u) != 0, one)
                    << "scene " << scene << " ray " << k << " box " << b;
                if (one) {
                    ASSERT_EQ(tNear[b], t) << "scene " << scene << " ray " << k << " box " << b;
                }
                (one ? reached : refused)++;
            }
        }
    }
    EXPECT_GT(reached, 5000);
    EXPECT_GT(refused, 5000);
}

TEST(ComponentIndex, FollowsEveryChangeOfTheScene) {
    auto root = random_scene::Scene(nullptr, 77);
    PRayParm rp;
    rp.KolvoRays = 300, rp.XBegRay = 0, rp.YBegRay = 350, rp.StepAl = 0.3L, rp.StepY = 0.5L;
    rp.ColMas[1] = rp.ColMas[5] = 1;
    std::mt19937 gen(8102);
    std::uniform_real_distribution<double> step(-80, 80), turn(-40, 40);
    for (int change = 0; change < 12; ++change) {
        const int i = static_cast<int>(gen() % static_cast<unsigned>(root->GetCount()));
        switch (change % 4) {
            case 0:
                root->MoveElem(i, step(gen), step(gen));
                break;
            case 1:
                root->RotateElem(i, turn(gen));
                break;
            case 2:
                root->Component(i)->Coord.X += step(gen);
                break;  // written as a dialog does
            default:
                root->DelElement(i);
                root->Insert(std::make_unique<TLens>(root.get(), StartLens(),
                                                     PCoord{step(gen) + 500, step(gen) + 350, 0}));
        }
        const std::vector<HReal> fast = Paths(*root, rp, true), plain = Paths(*root, rp, false);
        ASSERT_EQ(fast.size(), plain.size()) << "after change " << change;
        for (std::size_t k = 0; k < fast.size(); ++k)
            ASSERT_EQ(fast[k], plain[k]) << "after change " << change << ", value " << k;
        EXPECT_GT(fast.size(), 601u * 2 * 8);
    }
}

}  // namespace
