// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/bounding_box.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

Lanes Load(const double (&v)[2]) {
    Lanes l;
    std::memcpy(&l, v, sizeof l);
    return l;
}

Lanes Abs(Lanes v) {
    const Lanes sign = {-0.0, -0.0};
    return reinterpret_cast<Lanes>(reinterpret_cast<LaneBits>(v) &
                                   ~reinterpret_cast<LaneBits>(sign));
}

// a < b ? a : b and a > b ? a : b in each lane, as one instruction where there is one: then
// b whenever they compare false, a NaN or equal zeros of either sign included.
Lanes Min(Lanes a, Lanes b) {
#ifdef __SSE2__
    return _mm_min_pd(a, b);
#else
    return a < b ? a : b;
#endif
}

Lanes Max(Lanes a, Lanes b) {
#ifdef __SSE2__
    return _mm_max_pd(a, b);
#else
    return a > b ? a : b;
#endif
}

// Bit k set when lane k of the comparison holds.
std::uint32_t Bits(LaneBits held) {
#ifdef __SSE2__
    return static_cast<std::uint32_t>(_mm_movemask_pd(reinterpret_cast<__m128d>(held)));
#else
    return (held[0] != 0 ? 1u : 0u) | (held[1] != 0 ? 2u : 0u);
#endif
}

}  // namespace

void BoxColumns::Clear() {
    count_ = 0;
    pairs_.clear();
}

void BoxColumns::Add(const BoundBox& b) {
    // A last box of an odd count has a copy beside it, whose answer nobody reads.
    const int lane = count_ % 2;
    if (lane == 0) pairs_.emplace_back();
    Pair& p = pairs_.back();
    for (int k = lane; k < 2; ++k) {
        p.minX[k] = b.minX, p.maxX[k] = b.maxX, p.minY[k] = b.minY, p.maxY[k] = b.maxY;
        p.midX[k] = (b.minX + b.maxX) / 2, p.midY[k] = (b.minY + b.maxY) / 2;
    }
    ++count_;
}

std::uint32_t BoxColumns::Reach(const SlabRay& ray, double* tNear) const {
    // The loop below takes both slabs and needs every step finite, so that no NaN can arise
    // (which SlabReach treats by its branches): a ray along an axis, from beyond 1e300 or with
    // a direction whose reciprocal is not finite is tried box by box.
    const bool plain = !ray.alongX && !ray.alongY && std::fabs(ray.X) < 1e300 &&
                       std::fabs(ray.Y) < 1e300 && std::isfinite(ray.invV) &&
                       std::isfinite(ray.invU);
    std::uint32_t reach = 0;
    if (!plain) {
        for (int k = 0; k < count_; ++k) {
            const Pair& p = pairs_[static_cast<std::size_t>(k / 2)];
            const int lane = k % 2;
            double t = 0;
            if (SlabReach(ray, BoundBox{p.minX[lane], p.minY[lane], p.maxX[lane], p.maxY[lane]}, t))
                reach |= 1u << k;
            tNear[k] = t;
        }
        return reach;
    }
    const Lanes X = {ray.X, ray.X}, Y = {ray.Y, ray.Y};
    const Lanes invV = {ray.invV, ray.invV}, invU = {ray.invU, ray.invU};
    const Lanes zero = {0, 0}, infinity = {INFINITY, INFINITY}, rel = {1e-7, 1e-7};
    const Pair* const pairs = pairs_.data();
    const std::size_t count = pairs_.size();
    for (std::size_t n = 0, i = 0; n < count; ++n, i += 2) {
        const Pair& p = pairs[n];
        const Lanes minX = Load(p.minX), maxX = Load(p.maxX);
        const Lanes minY = Load(p.minY), maxY = Load(p.maxY);
        // As FarFrom and SlabReachGrown work it out, step by step, each choice as its
        // comparison there makes it.
        const Lanes grow = (Abs(X - Load(p.midX)) + Abs(Y - Load(p.midY))) * rel;
        const Lanes x1 = (minX - grow - X) * invV, x2 = (maxX + grow - X) * invV;
        const Lanes y1 = (minY - grow - Y) * invU, y2 = (maxY + grow - Y) * invU;
        const Lanes xNear = Min(x2, x1), xFar = Max(x1, x2);
        const Lanes yNear = Min(y2, y1), yFar = Max(y1, y2);
        const Lanes tmin = Max(yNear, Max(xNear, zero));
        const Lanes tmax = Min(yFar, Min(xFar, infinity));
        reach |= (~Bits(tmax < tmin) & 3u) << i;
        std::memcpy(&tNear[i], &tmin, sizeof tmin);
    }
    // Not the copy beside a last box of an odd count.
    return count_ < 32 ? reach & ((1u << count_) - 1) : reach;
}
