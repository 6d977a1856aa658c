// SPDX-License-Identifier: GPL-3.0-or-later
// A plate whose outline is concave or crosses itself refracts physically: whether a ray is in
// its glass follows the ray's crossings, so a ray that leaves the plate and meets it again
// enters the glass again. A convex plate keeps the rule that the first hit enters and every
// later one leaves.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "foundation/geometry.h"
#include "foundation/glass_table.h"
#include "scene/plate.h"
#include "scene/scene_root.h"
#include "scene_builders.h"
#include "trace/ray_tracer.h"

namespace {

P4Angle Corners(HReal x1, HReal y1, HReal x2, HReal y2, HReal x3, HReal y3, HReal x4, HReal y4) {
    P4Angle p;
    p.X1 = x1, p.Y1 = y1, p.X2 = x2, p.Y2 = y2, p.X3 = x3, p.Y3 = y3, p.X4 = x4, p.Y4 = y4;
    p.T1 = p.T2 = p.T3 = p.T4 = type_Refraction;
    p.Ind = 2;
    return p;
}

// The same outline with other kinds of side, side k running from corner k to the next.
P4Angle Sides(P4Angle p, PTypeElement t1, PTypeElement t2, PTypeElement t3, PTypeElement t4) {
    p.T1 = t1, p.T2 = t2, p.T3 = t3, p.T4 = t4;
    return p;
}

constexpr PTypeElement kGlass = type_Refraction, kMirror = type_Reflection;

// Inside by the even-odd rule: a ray from the point crosses the outline an odd number of times.
bool Inside(const P4Angle& p, const PCoord& at, HReal x, HReal y) {
    const HReal xs[4] = {p.X1, p.X2, p.X3, p.X4}, ys[4] = {p.Y1, p.Y2, p.Y3, p.Y4};
    x -= at.X, y -= at.Y;
    bool in = false;
    for (int i = 0, j = 3; i < 4; j = i++)
        if ((ys[i] > y) != (ys[j] > y) &&
            x < (xs[j] - xs[i]) * (y - ys[i]) / (ys[j] - ys[i]) + xs[i])
            in = !in;
    return in;
}

struct Shape {
    const char* name;
    P4Angle corners;
    PlateShape shape;
};

const Shape kShapes[] = {
    {"arrowhead", Corners(0, 0, 100, 50, 0, 100, 30, 50), PlateShape::Concave},
    {"notched", Corners(0, 0, 120, 0, 120, 80, 60, 20), PlateShape::Concave},
    // The same notch met first in the order of the corners, or second.
    {"notched_at_the_first_corner", Corners(60, 20, 0, 0, 120, 0, 120, 80), PlateShape::Concave},
    {"notched_at_the_second_corner", Corners(120, 80, 60, 20, 0, 0, 120, 0), PlateShape::Concave},
    // The arrowhead's corners the other way round, its notch first.
    {"arrowhead_turning_right", Corners(30, 50, 0, 100, 100, 50, 0, 0), PlateShape::Concave},
    // Mirror sides, met from outside as well as from inside: a ray a mirror turns back
    // outside the glass is still outside.
    {"notch_of_mirrors",
     Sides(Corners(0, 0, 120, 0, 120, 80, 60, 20), kGlass, kGlass, kMirror, kMirror),
     PlateShape::Concave},
    {"arrowhead_with_a_mirror_back",
     Sides(Corners(0, 0, 100, 50, 0, 100, 30, 50), kGlass, kMirror, kMirror, kGlass),
     PlateShape::Concave},
    {"bow_tie", Corners(0, 0, 100, 100, 100, 0, 0, 100), PlateShape::SelfCrossing},
    {"crossed", Corners(0, 0, 120, 30, 0, 60, 110, 90), PlateShape::SelfCrossing},
    {"rectangle", Rectangle(100, 60), PlateShape::Convex},
    {"kite", Corners(0, 0, 60, -30, 150, 0, 60, 30), PlateShape::Convex},
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

class PlateOutlines : public ::testing::TestWithParam<Shape> {};

// Every hit must take the ray from the medium it really comes from: the glass when the segment
// that arrives lies inside the outline, the air otherwise.
TEST_P(PlateOutlines, EveryHitComesFromTheMediumTheRayIsIn) {
    const Shape& s = GetParam();
    ASSERT_EQ(ShapeOf(s.corners), s.shape);
    const PCoord at{300, 200, 0};
    TLumoApp root(nullptr);
    root.Insert(std::make_unique<TPlate>(&root, s.corners, at));
    root.Settle();
    const HReal glass = GetIndOfRef(2, 1);
    std::mt19937 gen(9001);
    std::uniform_real_distribution<double> from(-180, 180), aim(-20, 150);
    TraceContext ctx;
    int checked = 0, reentries = 0, turnedBackOutside = 0;
    for (int k = 0; k < 3000; ++k) {
        // From a circle around the plate towards a point near it.
        const HReal a = from(gen);
        PVec start = Ray(at.X + 50 + 400 * H_Cos(a), at.Y + 50 + 400 * H_Sin(a), 0, 0);
        const HReal tx = at.X + aim(gen), ty = at.Y + aim(gen);
        start.V = (tx - start.X) / 40, start.U = (ty - start.Y) / 40;
        RayPath path;
        ctx.NewRay();
        TraceRay(root, start, ctx, path);
        HReal px = start.X, py = start.Y;
        int entries = 0;
        for (const HitRecord& h : path.hits) {
            // Segments too short to tell where they lie say nothing.
            if (GetLen(px, py, h.x, h.y) > 1e-6L) {
                const bool in = Inside(s.corners, at, (px + h.x) / 2, (py + h.y) / 2);
                ASSERT_EQ(h.n1, in ? glass : 1) << s.name << " ray " << k;
                ++checked;
            }
            if (h.n1 == 1 && h.event == HitEvent::Refracted && ++entries == 2) ++reentries;
            if (h.n1 == 1 && h.event == HitEvent::Reflected && &h != &path.hits.back())
                ++turnedBackOutside;
            px = h.leaveX, py = h.leaveY;
        }
    }
    EXPECT_GT(checked, 2000);
    const P4Angle& c = s.corners;
    const bool mirrors = c.T1 == kMirror || c.T2 == kMirror || c.T3 == kMirror || c.T4 == kMirror;
    // Only an outline that is not convex lets a ray in twice; a mirror in its notch may keep
    // the ray out instead.
    if (s.shape == PlateShape::Convex) {
        EXPECT_EQ(reentries, 0);
    } else if (!mirrors) {
        EXPECT_GT(reentries, 20);
    }
    // A mirror met from outside, the ray going on to meet the plate again.
    if (mirrors) {
        EXPECT_GT(turnedBackOutside, 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PlateOutlines, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
