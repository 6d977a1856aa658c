// SPDX-License-Identifier: GPL-3.0-or-later
// The surfaces' shortcuts (slope bands instead of the arctangent, no division for a line met
// behind the start) must give the very answers of the plain tests, bit for bit: here the plain
// tests are written out step by step and asked about the same seeded random rays.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "foundation/geometry.h"
#include "scene/arc_range.h"
#include "scene/arc_surface.h"
#include "scene/group.h"
#include "scene/line_surface.h"
#include "scene_builders.h"

namespace {

struct PlainHit {
    bool hit = false;
    HReal x = 0, y = 0;
};

// Which surface the ray has just left: none, the surface asked, a surface of another component.
enum class Left { None, This, Other };

// The straight surface's test as its steps read, without shortcuts. A ray that has just left
// the side meets it nowhere; one that has just left another component and starts on the side
// up to rounding meets it where it crosses its line, ahead of the start or not.
PlainHit PlainLine(const PVec& posi, const PVec& vec, Left left = Left::None) {
    if (left == Left::This) return {};
    PVec R = vec, S = posi;
    if (!(Lumo::Leng(R) > 0) || !(Lumo::Leng(S) > 0)) return {};
    Lumo::Norma(R, 10);
    Lumo::Norma(S, 10);
    if (std::fabs(R.V - S.V) < Zero && std::fabs(R.U - S.U) < Zero) return {};
    if (std::fabs(R.V + S.V) < Zero && std::fabs(R.U + S.U) < Zero) return {};
    const HReal den = R.V * S.U - R.U * S.V;
    if (den == 0) return {};
    const HReal num = (R.Y - S.Y) * S.V - (R.X - S.X) * S.U;
    HReal t = num / den;
    PlainHit h;
    h.x = t * R.V + R.X;
    h.y = t * R.U + R.Y;
    const HReal size =
        std::max({std::fabs(R.X), std::fabs(R.Y), std::fabs(posi.X), std::fabs(posi.Y),
                  std::fabs(posi.X + posi.V), std::fabs(posi.Y + posi.U)});
    const bool crosses = left == Left::Other && std::fabs(num) / 10 <= 2 * (size * 1e-12L);
    if (t < Zero && GetLen(h.x, h.y, R.X, R.Y) < 0.001L) t = 0;
    h.hit = Compare(h.x, posi.X, posi.X + posi.V) && Compare(h.y, posi.Y, posi.Y + posi.U) &&
            (t > 0 || crosses);
    return h;
}

// The arc surface's test as its steps read: every angle through GetAngle. For a ray starting
// on the circle up to rounding, the root nearer to 0 is its start: no hit when it has just
// left this arc, a hit wherever it lies when it has just left another component.
PlainHit PlainArc(HReal r, HReal beg, HReal end, HReal xc, HReal yc, const PVec& v, Left left) {
    const HReal a = v.V * v.V + v.U * v.U;
    const HReal b = ((v.X - xc) * v.V + (v.Y - yc) * v.U) * 2;
    const HReal c = (v.X - xc) * (v.X - xc) + (v.Y - yc) * (v.Y - yc) - r * r;
    const HReal disc = b * b - (a * 4) * c;
    if (Eq(disc, 0) || disc < 0) return {};
    const HReal t1 = (-b + std::sqrt(disc)) / (a * 2);
    const HReal t2 = (-b - std::sqrt(disc)) / (a * 2);
    const HReal x1 = v.V * t1 + v.X, y1 = v.U * t1 + v.Y;
    const HReal x2 = v.V * t2 + v.X, y2 = v.U * t2 + v.Y;
    const HReal size = std::max({std::fabs(v.X), std::fabs(v.Y), std::fabs(xc), std::fabs(yc), r});
    const bool onCircle = left != Left::None && std::fabs(c) / r <= 2 * (size * 1e-12L);
    const bool nearer1 = std::fabs(t1) <= std::fabs(t2);
    const bool start1 = onCircle && nearer1 && left == Left::This;
    const bool start2 = onCircle && !nearer1 && left == Left::This;
    const bool touch1 = onCircle && nearer1 && left == Left::Other;
    const bool touch2 = onCircle && !nearer1 && left == Left::Other;
    const auto ahead = [&](HReal t, bool start, bool touch) {
        return !start && (touch || (t >= 0 && !Eq(t, 0)));
    };
    const bool hit1 = ahead(t1, start1, touch1) && Compare(GetAngle(xc, yc, x1, y1), beg, end);
    const bool hit2 = ahead(t2, start2, touch2) && Compare(GetAngle(xc, yc, x2, y2), beg, end);
    if (!hit1 && !hit2) return {};
    const bool first = hit1 && (!hit2 || GetLen(x2, y2, v.X, v.Y) > GetLen(x1, y1, v.X, v.Y));
    PlainHit h{true, first ? x1 : x2, first ? y1 : y2};
    h.hit = (first ? touch1 : touch2) || !(Eq(h.x, v.X) && Eq(h.y, v.Y));
    return h;
}

PlainHit Asked(Lumo& surface, const PVec& ray) {
    PlainHit h;
    int n = 0;
    h.hit = surface.Intersection(ray, h.x, h.y, n);
    return h;
}

// Asked within a trace where the ray has just left `left`.
PlainHit AskedLeaving(TElement& surface, const PVec& ray, const TElement* left) {
    PlainHit h;
    TraceContext ctx;
    ctx.justLeft = left;
    h.hit = surface.Intersection(ray, h.x, h.y, ctx);
    return h;
}

// Bit for bit: the same answer, and for a hit the same point.
void ExpectSame(const PlainHit& plain, const PlainHit& fast, int k) {
    ASSERT_EQ(plain.hit, fast.hit) << "case " << k;
    if (!plain.hit) return;
    ASSERT_EQ(plain.x, fast.x) << "case " << k;
    ASSERT_EQ(plain.y, fast.y) << "case " << k;
}

class Dice {
public:
    explicit Dice(std::uint32_t seed) : gen_(seed) {}
    HReal Real(HReal lo, HReal hi) { return std::uniform_real_distribution<HReal>(lo, hi)(gen_); }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
    // A size spread over many decades: 10^lo to 10^hi.
    HReal Scale(int lo, int hi) { return std::pow(10.0L, Real(lo, hi)); }

private:
    std::mt19937 gen_;
};

// Arcs as the lens and mirror build them (about 0 or 180, up to a half circle), arcs across
// the ±180° cut of a two-argument arctangent, tiny and whole ones, either way round.
void RandomArcEnds(Dice& d, HReal& beg, HReal& end) {
    const HReal half = d.Int(0, 3) == 0 ? d.Scale(-12, -2) : d.Real(0, 90);
    switch (d.Int(0, 4)) {
        case 0:
            beg = -half, end = half;
            break;
        case 1:
            beg = 180 - half, end = 180 + half;
            break;
        case 2:
            beg = -90, end = 270;
            break;
        case 3:
            beg = d.Real(150, 179.9L), end = d.Real(180.1L, 269);
            break;  // across 180
        default:
            beg = d.Real(-90, 270), end = d.Real(-90, 270);
    }
    if (d.Int(0, 1)) std::swap(beg, end);
}

// A direction from the centre: anywhere, or within a hair of an end or of an axis.
HReal RandomDirection(Dice& d, HReal beg, HReal end) {
    const HReal hair = d.Scale(-17, -1) * (d.Int(0, 1) ? 1 : -1);
    switch (d.Int(0, 3)) {
        case 0:
            return d.Real(-90, 270);
        case 1:
            return (d.Int(0, 1) ? beg : end) + hair;
        case 2:
            return 90 * d.Int(-1, 2) + hair;
        default:
            return (d.Int(0, 1) ? beg : end) + hair * 1e-4L;
    }
}

TEST(ArcRange, AnswersAsTheArctangentDoes) {
    Dice d(7001);
    int on = 0, off = 0;
    for (int k = 0; k < 200000; ++k) {
        HReal beg, end;
        RandomArcEnds(d, beg, end);
        const ArcRange range(beg, end);
        const HReal xc = d.Int(0, 2) == 0 ? d.Real(-1e6L, 1e6L) : d.Real(-300, 300);
        const HReal yc = d.Real(-300, 300);
        const HReal r = d.Scale(-9, 9);
        const HReal a = RandomDirection(d, beg, end);
        const HReal x = xc + r * H_Cos(a), y = yc + r * H_Sin(a);
        const bool plain = Compare(GetAngle(xc, yc, x, y), beg, end);
        ASSERT_EQ(range.Holds(xc, yc, x, y), plain)
            << "arc " << static_cast<double>(beg) << ".." << static_cast<double>(end)
            << " direction " << static_cast<double>(a) << " radius " << static_cast<double>(r);
        (plain ? on : off)++;
    }
    // Both answers are met often, so neither side of the bands goes untried.
    EXPECT_GT(on, 50000);
    EXPECT_GT(off, 50000);
}

TEST(ArcRange, EndsThatAreNotRealsAreLeftToTheArctangent) {
    const HReal nan = std::numeric_limits<HReal>::quiet_NaN();
    const HReal inf = std::numeric_limits<HReal>::infinity();
    for (const auto& [beg, end] : {std::pair{nan, HReal(10)}, std::pair{-inf, inf},
                                   std::pair{HReal(-30), inf}, std::pair{HReal(0), nan}}) {
        const ArcRange range(beg, end);
        for (const HReal a : {-89.0L, -45.0L, 0.5L, 45.0L, 135.0L, 200.0L, 269.0L}) {
            const HReal x = H_Cos(a), y = H_Sin(a);
            EXPECT_EQ(range.Holds(0, 0, x, y), Compare(GetAngle(0, 0, x, y), beg, end));
        }
    }
}

// A ray from near or from far, aimed at a random point near the circle (or near the segment),
// sometimes starting on the surface itself as a refracted ray does.
PVec RandomRay(Dice& d, HReal tx, HReal ty, HReal size) {
    const HReal far = d.Int(0, 3) == 0 ? d.Scale(3, 7) : size * d.Real(0.01L, 3);
    const HReal from = d.Real(-180, 180);
    PVec r = Ray(tx + far * H_Cos(from), ty + far * H_Sin(from), 0, 0, 1);
    if (d.Int(0, 5) == 0) r.X = tx, r.Y = ty;  // starting on the surface
    const HReal towards = GetAngle(r.X, r.Y, tx, ty) + d.Real(-3, 3) * (d.Int(0, 2) ? 1e-3L : 1);
    const HReal length = d.Scale(-3, 3);
    r.V = length * H_Cos(towards);
    r.U = length * H_Sin(towards);
    return r;
}

TEST(ArcSurface, HitsAsThePlainTestDoes) {
    Dice d(7002);
    // A surface of another component, as a ray leaving it knows it.
    TGroup elsewhere(nullptr);
    const TLine other(&elsewhere, 0, 0, 1, 0, type_Refraction);
    int hits = 0, mended = 0, touching = 0;
    for (int k = 0; k < 100000; ++k) {
        HReal beg, end;
        RandomArcEnds(d, beg, end);
        const HReal r = d.Int(0, 4) == 0 ? d.Scale(-6, 7) : d.Real(10, 500);
        const HReal xc = d.Real(-500, 500), yc = d.Real(-500, 500);
        TCircle arc(nullptr, type_Refraction, r, beg, end, xc, yc);
        const HReal a = RandomDirection(d, beg, end);
        const PVec ray = RandomRay(d, xc + r * H_Cos(a), yc + r * H_Sin(a), r);
        const PlainHit plain = PlainArc(r, beg, end, xc, yc, ray, Left::None);
        ExpectSame(plain, Asked(arc, ray), k);
        ExpectSame(plain, AskedLeaving(arc, ray, nullptr), k);
        hits += plain.hit;
        const PlainHit leaving = PlainArc(r, beg, end, xc, yc, ray, Left::This);
        ExpectSame(leaving, AskedLeaving(arc, ray, &arc), k);
        const PlainHit crossing = PlainArc(r, beg, end, xc, yc, ray, Left::Other);
        ExpectSame(crossing, AskedLeaving(arc, ray, &other), k);
        // Either rule changes only rays that start on the circle, up to rounding.
        for (const auto& [ruled, changed] :
             {std::pair{&leaving, &mended}, std::pair{&crossing, &touching}}) {
            if (ruled->hit == plain.hit && ruled->x == plain.x && ruled->y == plain.y) continue;
            const HReal off = std::fabs(GetLen(ray.X, ray.Y, xc, yc) - r);
            ASSERT_LT(off, 1e-12L * std::max({std::fabs(xc), std::fabs(yc), r, HReal(1)}) * 10)
                << "case " << k;
            ++*changed;
        }
    }
    EXPECT_GT(hits, 25000);
    EXPECT_GT(mended, 0);
    EXPECT_GT(touching, 0);
}

TEST(LineSurface, HitsAsThePlainTestDoes) {
    Dice d(7003);
    TGroup elsewhere(nullptr);
    const TLine other(&elsewhere, 0, 0, 1, 0, type_Refraction);
    int hits = 0, touching = 0;
    for (int k = 0; k < 100000; ++k) {
        const HReal size = d.Int(0, 4) == 0 ? d.Scale(-6, 6) : d.Real(1, 300);
        const HReal turn = d.Int(0, 3) == 0 ? 90 * d.Int(0, 3) : d.Real(-180, 180);
        PVec posi =
            Ray(d.Real(-500, 500), d.Real(-500, 500), size * H_Cos(turn), size * H_Sin(turn));
        TLine side(nullptr, posi.X, posi.Y, posi.V, posi.U, type_Refraction);
        const HReal along = d.Int(0, 4) == 0 ? HReal(d.Int(0, 1)) : d.Real(-0.2L, 1.2L);
        const PVec ray = RandomRay(d, posi.X + along * posi.V, posi.Y + along * posi.U, size);
        const PlainHit plain = PlainLine(posi, ray);
        ExpectSame(plain, Asked(side, ray), k);
        ExpectSame(plain, AskedLeaving(side, ray, nullptr), k);
        ExpectSame(PlainLine(posi, ray, Left::This), AskedLeaving(side, ray, &side), k);
        const PlainHit crossing = PlainLine(posi, ray, Left::Other);
        ExpectSame(crossing, AskedLeaving(side, ray, &other), k);
        hits += plain.hit;
        touching += crossing.hit && !plain.hit;
    }
    EXPECT_GT(hits, 25000);
    EXPECT_GT(touching, 0);
}

// The sides of a body keep the ray's direction scaled to length 10 for the next side asked in
// the same trace; a direction that differs only in the sign of a zero must not take the kept
// one, since that sign reaches the hit point.
TEST(LineSurface, KeptDirectionTellsTheSignsOfZeros) {
    struct Case {
        HReal firstU, secondU;
    };
    const Case cases[] = {
        {0.0L, -0.0L}, {-0.0L, 0.0L}, {-0.0L, -0.0L}, {0.0L, 0.0L}, {1e-30L, 1e-30L}};
    const PVec posi = Ray(5, -1, 0, 2);
    for (const Case& c : cases) {
        TLine side(nullptr, posi.X, posi.Y, posi.V, posi.U, type_Refraction);
        TraceContext ctx;
        PlainHit fast;
        side.Intersection(Ray(0, -0.0L, 1, c.firstU), fast.x, fast.y, ctx);
        const PVec second = Ray(0, -0.0L, 1, c.secondU);
        fast.hit = side.Intersection(second, fast.x, fast.y, ctx);
        const PlainHit plain = PlainLine(posi, second);
        ASSERT_TRUE(plain.hit);
        ExpectSame(plain, fast, 0);
        EXPECT_EQ(std::signbit(fast.y), std::signbit(plain.y))
            << static_cast<double>(c.firstU) << " then " << static_cast<double>(c.secondU);
    }
}

}  // namespace
