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

bool SlabReach(const SlabRay& ray, const BoundBox& bound, double& tNear) {
    // A hit found from afar carries a rounding error that grows with the distance (an arc met
    // almost at a tangent most of all, about 2e-10 of it): the box grows with the distance too.
    const double far = std::fabs(ray.X - (bound.minX + bound.maxX) / 2) +
                       std::fabs(ray.Y - (bound.minY + bound.maxY) / 2);
    const double grow = far * 1e-7;
    const BoundBox box{bound.minX - grow, bound.minY - grow, bound.maxX + grow, bound.maxY + grow};
    double tmin = -INFINITY, tmax = INFINITY;
    const auto slab = [&](double p, bool still, double inv, double lo, double hi) {
        if (still) return !(p < lo || p > hi);
        double t1 = (lo - p) * inv, t2 = (hi - p) * inv;
        if (t1 > t2) std::swap(t1, t2);
        // Written out so that a NaN leaves the range as it was, the conservative way.
        tmin = t1 > tmin ? t1 : tmin;
        tmax = t2 < tmax ? t2 : tmax;
        return true;
    };
    if (!slab(ray.X, ray.alongY, ray.invV, box.minX, box.maxX)) return false;
    if (!slab(ray.Y, ray.alongX, ray.invU, box.minY, box.maxY)) return false;
    if (tmax < tmin || tmax < 0) return false;  // passes beside or lies behind
    tNear = tmin > 0 ? tmin : 0;
    return true;
}
