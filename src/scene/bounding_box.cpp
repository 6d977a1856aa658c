#include "scene/bounding_box.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry.h"

void BoxBuilder::Take(HReal lx0, HReal ly0, HReal lx1, HReal ly1) {
    const double x0 = static_cast<double>(lx0), y0 = static_cast<double>(ly0);
    const double x1 = static_cast<double>(lx1), y1 = static_cast<double>(ly1);
    if (!any_) {
        box_ = BoundBox{x0, y0, x1, y1};
        any_ = true;
    }
    box_.minX = std::min(box_.minX, x0), box_.minY = std::min(box_.minY, y0);
    box_.maxX = std::max(box_.maxX, x1), box_.maxY = std::max(box_.maxY, y1);
}

void BoxBuilder::TakeArc(HReal xc, HReal yc, HReal r, HReal lo, HReal hi) {
    if (!(hi - lo < 360)) {
        Take(xc - r, yc - r, xc + r, yc + r);
        return;
    }
    // The arc's own extent: its two ends and every quarter point between them.
    const auto point = [&](HReal a) { TakePoint(xc + r * H_Cos(a), yc + r * H_Sin(a)); };
    point(lo);
    point(hi);
    for (HReal q = std::ceil(lo / 90) * 90; q <= hi; q += 90) point(q);
}

bool BoxBuilder::Widened(BoundBox& out) const {
    if (!any_) return false;
    const double size = std::max(std::max(std::fabs(box_.minX), std::fabs(box_.maxX)),
                                 std::max(std::fabs(box_.minY), std::fabs(box_.maxY)));
    if (!std::isfinite(size)) return false;
    const double margin = 1e-6 + size * 1e-9;
    out = BoundBox{box_.minX - margin, box_.minY - margin, box_.maxX + margin, box_.maxY + margin};
    return true;
}

SlabRay::SlabRay(const PVec& r)
    : X(static_cast<double>(r.X)),
      Y(static_cast<double>(r.Y)),
      invV(r.V == 0 ? 0 : 1 / static_cast<double>(r.V)),
      invU(r.U == 0 ? 0 : 1 / static_cast<double>(r.U)),
      alongY(r.V == 0),
      alongX(r.U == 0) {}

namespace {

// The slab test of a box grown by `grow` on every side. The range of t starts at 0: the part
// of the ray behind its start never counts.
bool SlabReachGrown(const SlabRay& ray, const BoundBox& b, double grow, double& tNear) {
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
double FarFrom(const SlabRay& ray, const BoundBox& b) {
    return std::fabs(ray.X - (b.minX + b.maxX) / 2) + std::fabs(ray.Y - (b.minY + b.maxY) / 2);
}

}  // namespace

bool SlabReach(const SlabRay& ray, const BoundBox& bound, double& tNear) {
    // A hit found from afar carries a rounding error that grows with the distance (an arc met
    // almost at a tangent most of all, about 2e-10 of it): the box grows with the distance too.
    return SlabReachGrown(ray, bound, FarFrom(ray, bound) * 1e-7, tNear);
}

bool SlabReachHolder(const SlabRay& ray, const BoundBox& bound, double& tNear) {
    // No box inside is farther from the start than the middle plus half the sides, so none is
    // grown more than this.
    const double half = (bound.maxX - bound.minX) / 2 + (bound.maxY - bound.minY) / 2;
    return SlabReachGrown(ray, bound, (FarFrom(ray, bound) + half) * 1e-7, tNear);
}
