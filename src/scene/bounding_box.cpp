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
