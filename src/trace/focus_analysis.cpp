// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/focus_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "trace/focus_lines.h"

namespace {

struct FreeRay {
    FocusLine in;   // as launched
    FocusLine out;  // as it left
    bool hasIn = false;
};

using FreeRays = std::map<int, FreeRay>;  // by ray index

bool Finite(HReal v) { return std::isfinite(v); }

// Twice the distance of a pair's middle index from 0, so that ranks are whole numbers.
int Rank(int lower) { return std::abs(2 * lower + 1); }

std::optional<FocusAxis> FindAxis(const FreeRays& free) {
    if (const auto centre = free.find(0); centre != free.end()) {
        const FocusLine& l = centre->second.out;
        return FocusAxis{l.X, l.Y, l.DX, l.DY, false};
    }
    for (const auto& [index, ray] : free) {
        if (index <= 0) continue;
        const auto mirror = free.find(-index);
        if (mirror == free.end()) continue;
        const FocusLine& a = mirror->second.out;
        const FocusLine& b = ray.out;
        const auto mid = LineThrough((a.X + b.X) / 2, (a.Y + b.Y) / 2, a.DX + b.DX, a.DY + b.DY);
        if (mid) return FocusAxis{mid->X, mid->Y, mid->DX, mid->DY, true};
    }
    return std::nullopt;
}

FocusLine AxisLine(const FocusAxis& axis) { return FocusLine{axis.X, axis.Y, axis.DX, axis.DY}; }

// The mean of points; none if it is not finite.
template <typename Point>
std::optional<Point> Mean(const std::vector<Point>& points) {
    if (points.empty()) return std::nullopt;
    Point m = points.front();
    m.X = m.Y = m.along = 0;
    for (const Point& p : points) {
        m.X += p.X / points.size();
        m.Y += p.Y / points.size();
        m.along += p.along / points.size();
    }
    if (!Finite(m.X) || !Finite(m.Y) || !Finite(m.along)) return std::nullopt;
    return m;
}

std::optional<HReal> Difference(HReal a, HReal b) {
    const HReal d = a - b;
    if (!Finite(d)) return std::nullopt;
    return d;
}

std::vector<PairCrossing> Crossings(const FreeRays& free, const FocusLine& axis, bool& neighbours) {
    std::vector<PairCrossing> crossings;
    neighbours = false;
    for (const auto& [index, ray] : free) {
        const auto next = free.find(index + 1);
        if (next == free.end()) continue;
        neighbours = true;
        const auto c = Cross(ray.out, next->second.out);
        if (!c) continue;
        PairCrossing p;
        p.lower = index;
        p.point.X = c->X;
        p.point.Y = c->Y;
        p.point.along = Along(axis, c->X, c->Y);
        p.point.real = c->ta >= 0 && c->tb >= 0;
        if (Finite(p.point.along)) crossings.push_back(p);
    }
    return crossings;
}

// The mean of crossings: real if every one of them is.
std::optional<FocusPoint> MeanFocus(const std::vector<FocusPoint>& points) {
    auto m = Mean(points);
    if (m)
        m->real =
            std::all_of(points.begin(), points.end(), [](const FocusPoint& p) { return p.real; });
    return m;
}

// The mean crossing of the pairs of one rank.
std::optional<FocusPoint> RankFocus(const std::vector<PairCrossing>& crossings, int rank) {
    std::vector<FocusPoint> points;
    for (const PairCrossing& c : crossings)
        if (Rank(c.lower) == rank) points.push_back(c.point);
    return MeanFocus(points);
}

// Where the paraxial rays of the pairs of `rank` cross their own incoming lines: of each
// pair the ray nearer index 0, unless that is ray 0 itself.
std::optional<AxisPoint> PrincipalPlane(const FreeRays& free,
                                        const std::vector<PairCrossing>& crossings, int rank,
                                        const FocusLine& axis) {
    std::vector<AxisPoint> points;
    for (const PairCrossing& c : crossings) {
        if (Rank(c.lower) != rank) continue;
        int index = std::abs(c.lower) < std::abs(c.lower + 1) ? c.lower : c.lower + 1;
        if (index == 0) index = c.lower == 0 ? 1 : -1;
        const FreeRay& ray = free.at(index);
        if (!ray.hasIn) continue;
        const auto q = Cross(ray.in, ray.out);
        if (!q) continue;
        const HReal along = Along(axis, q->X, q->Y);
        if (Finite(along)) points.push_back(AxisPoint{q->X, q->Y, along});
    }
    return Mean(points);
}

// Where the free rays of the largest |index| cross the axis, if they lie beyond the paraxial
// rays (the least |index| but the axis ray's).
std::optional<FocusPoint> MarginalFocus(const FreeRays& free, const FocusLine& axis) {
    int paraxial = -1, outermost = -1;
    for (const auto& [index, ray] : free) {
        if (index == 0) continue;
        const int m = std::abs(index);
        if (paraxial < 0 || m < paraxial) paraxial = m;
        outermost = std::max(outermost, m);
    }
    if (outermost <= paraxial) return std::nullopt;
    std::vector<FocusPoint> points;
    for (const int index : {-outermost, outermost}) {
        const auto ray = free.find(index);
        if (ray == free.end()) continue;
        const auto c = Cross(ray->second.out, axis);
        if (!c) continue;
        FocusPoint p;
        p.X = c->X;
        p.Y = c->Y;
        p.along = c->tb;
        p.real = c->ta >= 0 && c->tb >= 0;
        points.push_back(p);
    }
    return MeanFocus(points);
}

ColorFocus AnalyseColor(int color, const std::vector<const FocusRay*>& rays, bool parallel) {
    ColorFocus f;
    f.color = color;
    f.rays = static_cast<int>(rays.size());
    FreeRays free;
    for (const FocusRay* r : rays) {
        if (r->end != RayEnd::Free) continue;
        const auto out = LineThrough(r->last.X, r->last.Y, r->last.V, r->last.U);
        if (!out) continue;
        FreeRay fr;
        fr.out = *out;
        if (const auto in = LineThrough(r->start.X, r->start.Y, r->start.V, r->start.U)) {
            fr.in = *in;
            fr.hasIn = true;
        }
        free[r->index] = fr;
    }
    f.freeRays = static_cast<int>(free.size());
    if (free.empty()) {
        f.status = FocusStatus::NoFreeRays;
        return f;
    }
    f.axis = FindAxis(free);
    if (!f.axis) {
        f.status = FocusStatus::NoAxis;
        return f;
    }
    const FocusLine axis = AxisLine(*f.axis);
    bool neighbours = false;
    f.crossings = Crossings(free, axis, neighbours);

    // The nearest rank among all neighbouring pairs, whether they cross or not.
    int nearestRank = -1;
    for (const auto& [index, ray] : free)
        if (free.count(index + 1) && (nearestRank < 0 || Rank(index) < nearestRank))
            nearestRank = Rank(index);
    if (!neighbours) {
        f.status = FocusStatus::TooFewRays;
        return f;
    }
    f.paraxial = RankFocus(f.crossings, nearestRank);
    if (!f.paraxial) {
        f.status = FocusStatus::NoCrossing;
        return f;
    }
    f.status = FocusStatus::Found;

    int outerRank = nearestRank;
    HReal nearest = f.crossings.front().point.along, farthest = nearest;
    for (const PairCrossing& c : f.crossings) {
        outerRank = std::max(outerRank, Rank(c.lower));
        nearest = std::min(nearest, c.point.along);
        farthest = std::max(farthest, c.point.along);
    }
    f.nearest = nearest;
    f.farthest = farthest;
    if (outerRank > nearestRank) {
        f.outer = RankFocus(f.crossings, outerRank);
        if (f.outer) f.sphericalAberration = Difference(f.outer->along, f.paraxial->along);
    }
    f.marginal = MarginalFocus(free, axis);
    if (f.marginal) f.marginalAberration = Difference(f.marginal->along, f.paraxial->along);
    if (parallel) {
        f.principalPlane = PrincipalPlane(free, f.crossings, nearestRank, axis);
        if (f.principalPlane)
            f.focalLength = Difference(f.paraxial->along, f.principalPlane->along);
    }
    return f;
}

bool ParallelBundle(const std::vector<FocusRay>& rays) {
    if (rays.empty()) return false;
    const PVec& first = rays.front().start;
    return std::all_of(rays.begin(), rays.end(), [&first](const FocusRay& r) {
        return r.start.V == first.V && r.start.U == first.U;
    });
}

std::optional<ChromaticFocus> Chromatic(const std::vector<ColorFocus>& colors) {
    ChromaticFocus ch;
    std::optional<FocusLine> reference;
    for (const ColorFocus& c : colors) {
        if (!c.paraxial) continue;
        if (!reference) {
            reference = AxisLine(*c.axis);
            ch.referenceColor = c.color;
        }
        const HReal along = Along(*reference, c.paraxial->X, c.paraxial->Y);
        if (!Finite(along)) continue;
        ch.positions.push_back(ChromaticPosition{c.color, along});
    }
    if (ch.positions.size() < 2) return std::nullopt;
    ch.fromColor = ch.positions.front().color;
    ch.toColor = ch.positions.back().color;
    const auto d = Difference(ch.positions.back().along, ch.positions.front().along);
    if (!d) return std::nullopt;
    ch.difference = *d;
    return ch;
}

}  // namespace

BundleFocus AnalyseFocus(const std::vector<FocusRay>& rays) {
    BundleFocus focus;
    focus.parallel = ParallelBundle(rays);
    std::map<int, std::vector<const FocusRay*>> byColor;
    for (const FocusRay& r : rays) byColor[r.color].push_back(&r);
    for (const auto& [color, colorRays] : byColor)
        focus.colors.push_back(AnalyseColor(color, colorRays, focus.parallel));
    focus.chromatic = Chromatic(focus.colors);
    return focus;
}
