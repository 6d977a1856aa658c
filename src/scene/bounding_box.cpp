#include "scene/bounding_box.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

namespace {

// Two doubles at once, in the vector registers every x86-64 processor has; the same arithmetic
// on each as on a double alone.
using Lanes = double __attribute__((vector_size(16)));
using LaneBits = long long __attribute__((vector_size(16)));

Lanes Load(const std::vector<double>& v, std::size_t i) {
    Lanes l;
    std::memcpy(&l, &v[i], sizeof l);
    return l;
}

Lanes Abs(Lanes v) {
    const Lanes sign = {-0.0, -0.0};
    return reinterpret_cast<Lanes>(reinterpret_cast<LaneBits>(v) & ~reinterpret_cast<LaneBits>(sign));
}

}  // namespace

void BoxColumns::Clear() {
    count_ = 0;
    minX_.clear(), minY_.clear(), maxX_.clear(), maxY_.clear();
}

void BoxColumns::Add(const BoundBox& b) {
    // The columns hold an even number of boxes: a last box of an odd count has a copy beside
    // it, whose answer nobody reads.
    if (count_ % 2 == 1) minX_.pop_back(), minY_.pop_back(), maxX_.pop_back(), maxY_.pop_back();
    for (int copies = count_ % 2 == 0 ? 2 : 1; copies > 0; --copies) {
        minX_.push_back(b.minX), minY_.push_back(b.minY);
        maxX_.push_back(b.maxX), maxY_.push_back(b.maxY);
    }
    ++count_;
}

void BoxColumns::Reach(const SlabRay& ray, double* tNear, bool* reach) const {
    // The loop below takes both slabs and needs every step finite, so that no NaN can arise
    // (which SlabReach treats by its branches): a ray along an axis, from beyond 1e300 or with
    // a direction whose reciprocal is not finite is tried box by box.
    const bool plain = !ray.alongX && !ray.alongY && std::fabs(ray.X) < 1e300 &&
                       std::fabs(ray.Y) < 1e300 && std::isfinite(ray.invV) &&
                       std::isfinite(ray.invU);
    if (!plain) {
        for (int k = 0; k < count_; ++k) {
            const std::size_t i = static_cast<std::size_t>(k);
            double t = 0;
            reach[k] = SlabReach(ray, BoundBox{minX_[i], minY_[i], maxX_[i], maxY_[i]}, t);
            tNear[k] = t;
        }
        return;
    }
    const Lanes X = {ray.X, ray.X}, Y = {ray.Y, ray.Y};
    const Lanes invV = {ray.invV, ray.invV}, invU = {ray.invU, ray.invU};
    const Lanes zero = {0, 0}, infinity = {INFINITY, INFINITY}, half = {2, 2}, rel = {1e-7, 1e-7};
    for (std::size_t i = 0; i < minX_.size(); i += 2) {
        const Lanes minX = Load(minX_, i), maxX = Load(maxX_, i);
        const Lanes minY = Load(minY_, i), maxY = Load(maxY_, i);
        // As FarFrom and SlabReachGrown work it out, step by step.
        const Lanes grow = (Abs(X - (minX + maxX) / half) + Abs(Y - (minY + maxY) / half)) * rel;
        const Lanes x1 = (minX - grow - X) * invV, x2 = (maxX + grow - X) * invV;
        const Lanes y1 = (minY - grow - Y) * invU, y2 = (maxY + grow - Y) * invU;
        const Lanes xNear = x1 > x2 ? x2 : x1, xFar = x1 > x2 ? x1 : x2;
        const Lanes yNear = y1 > y2 ? y2 : y1, yFar = y1 > y2 ? y1 : y2;
        Lanes tmin = xNear > zero ? xNear : zero;
        Lanes tmax = xFar < infinity ? xFar : infinity;
        tmin = yNear > tmin ? yNear : tmin;
        tmax = yFar < tmax ? yFar : tmax;
        const LaneBits refused = tmax < tmin;
        for (std::size_t lane = 0; lane < 2; ++lane) {
            reach[i + lane] = refused[lane] == 0;
            tNear[i + lane] = tmin[lane];
        }
    }
}
