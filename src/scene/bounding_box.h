// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Conservative boxes for refusing rays early. In doubles: their margins dwarf the rounding of
// doubles, and double arithmetic is much the faster. A box only ever refuses a ray that the
// exact tests would refuse too.

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/records.h"

struct BoundBox {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// Collects points and boxes; Widened() then adds the margin for rounding.
class BoxBuilder {
public:
    void Take(HReal x0, HReal y0, HReal x1, HReal y1);
    void TakePoint(HReal x, HReal y) { Take(x, y, x, y); }
    // The points of the arc of radius r about (xc, yc) between the angles lo and hi (degrees).
    void TakeArc(HReal xc, HReal yc, HReal r, HReal lo, HReal hi);
    void TakeBox(const BoundBox& b) { Take(b.minX, b.minY, b.maxX, b.maxY); }
    bool Empty() const { return !any_; }
    // False when a coordinate lies beyond the doubles.
    bool Widened(BoundBox& out) const;

private:
    bool any_ = false;
    BoundBox box_;
};

// A ray prepared for box tests: the reciprocals of its direction are worked out once.
struct SlabRay {
    double X, Y, invV, invU;
    bool alongY, alongX;  // no x (or no y) component
    explicit SlabRay(const PVec& r);
    // Unset, to be assigned before it is read: a search prepares one only when it tries boxes,
    // and zeroing it first would cost more than the test.
    SlabRay() = default;
};

// Whether the ray P + t·D, t ≥ 0, can meet the box, and the least such t (in units of D).
bool SlabReach(const SlabRay& ray, const BoundBox& box, double& tNear);
// The same for a box that holds other boxes: it reaches the ray whenever one of them does.
bool SlabReachHolder(const SlabRay& ray, const BoundBox& box, double& tNear);

// Inline: every search asks them for each box before a surface or a component.
inline SlabRay::SlabRay(const PVec& r)
    : X(static_cast<double>(r.X)),
      Y(static_cast<double>(r.Y)),
      invV(r.V == 0 ? 0 : 1 / static_cast<double>(r.V)),
      invU(r.U == 0 ? 0 : 1 / static_cast<double>(r.U)),
      alongY(r.V == 0),
      alongX(r.U == 0) {}

namespace bounding_box_detail {

// The slab test of a box grown by `grow` on every side. The range of t starts at 0: the part
// of the ray behind its start never counts.
inline bool SlabReachGrown(const SlabRay& ray, const BoundBox& b, double grow, double& tNear) {
    double tmin = 0, tmax = INFINITY;
    // Written out so that a NaN leaves the range as it was, the conservative way.
    const auto slab = [&](double p, bool still, double inv, double lo, double hi) {
        if (still) return !(p < lo || p > hi);
        double t1 = (lo - p) * inv, t2 = (hi - p) * inv;
        if (t1 > t2) std::swap(t1, t2);
        tmin = t1 > tmin ? t1 : tmin;
        tmax = t2 < tmax ? t2 : tmax;
        return true;
    };
    if (!slab(ray.X, ray.alongY, ray.invV, b.minX - grow, b.maxX + grow)) return false;
    if (!slab(ray.Y, ray.alongX, ray.invU, b.minY - grow, b.maxY + grow)) return false;
    if (tmax < tmin) return false;  // passes beside or lies behind
    tNear = tmin;
    return true;
}

// Distance (in x plus y) from the ray's start to the middle of the box.
inline double FarFrom(const SlabRay& ray, const BoundBox& b) {
    return std::fabs(ray.X - (b.minX + b.maxX) / 2) + std::fabs(ray.Y - (b.minY + b.maxY) / 2);
}

}  // namespace bounding_box_detail

inline bool SlabReach(const SlabRay& ray, const BoundBox& bound, double& tNear) {
    // A hit found from afar carries a rounding error that grows with the distance (an arc met
    // almost at a tangent most of all, about 2e-10 of it): the box grows with the distance too.
    return bounding_box_detail::SlabReachGrown(
        ray, bound, bounding_box_detail::FarFrom(ray, bound) * 1e-7, tNear);
}

inline bool SlabReachHolder(const SlabRay& ray, const BoundBox& bound, double& tNear) {
    // No box inside is farther from the start than the middle plus half the sides, so none is
    // grown more than this.
    const double half = (bound.maxX - bound.minX) / 2 + (bound.maxY - bound.minY) / 2;
    return bounding_box_detail::SlabReachGrown(
        ray, bound, (bounding_box_detail::FarFrom(ray, bound) + half) * 1e-7, tNear);
}

// A few boxes side by side, each bound in an array of its own, so that one ray is tried against
// two of them at a time in a loop without branches. It answers as SlabReach does for each box,
// bit for bit: the same sums in the same order, the range's ends taken by comparisons alone.
class BoxColumns {
public:
    void Clear();
    void Add(const BoundBox& b);
    int Count() const { return count_; }
    // Bit k of the answer is whether SlabReach(ray, box k, t) holds, and then tNear[k] is that
    // t; no bit at Count() or beyond. tNear holds Count() rounded up to an even number; at most
    // 32 boxes.
    std::uint32_t Reach(const SlabRay& ray, double* tNear) const;
    // The boxes of such an answer in order: the first, and the next after box k; 32 when
    // there is none.
    static int FirstOf(std::uint32_t reach) { return reach ? std::countr_zero(reach) : 32; }
    static int NextOf(std::uint32_t reach, int k) { return FirstOf(reach & (~0u << k << 1)); }

private:
    // Two boxes, each bound of both side by side; the middles as FarFrom works them out.
    struct Pair {
        double minX[2], maxX[2], minY[2], maxY[2], midX[2], midY[2];
    };
    int count_ = 0;
    std::vector<Pair> pairs_;
};
