// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/ray_pick.h"

#include <cmath>
#include <limits>

namespace {

// The nearest a drawn path comes to the pixel, in pixels; infinite when no segment of it
// can be placed on the canvas.
double PathDistance(const RayPath& path, const ViewTransform& view, HReal mashtabX, HReal mashtabY,
                    double px, double py) {
    double best = std::numeric_limits<double>::infinity();
    const auto segment = [&](HReal x1, HReal y1, HReal x2, HReal y2) {
        HReal ax, ay, bx, by;
        // As the root draws it: its scales first, then the view.
        view.ToPixels(x1 * mashtabX, y1 * mashtabY, ax, ay);
        view.ToPixels(x2 * mashtabX, y2 * mashtabY, bx, by);
        const double d = SegmentDistance(px, py, static_cast<double>(ax), static_cast<double>(ay),
                                         static_cast<double>(bx), static_cast<double>(by));
        if (std::isfinite(d) && d < best) best = d;
    };
    HReal fromX = path.start.X, fromY = path.start.Y;
    for (const HitRecord& h : path.hits) {
        segment(fromX, fromY, h.x, h.y);
        fromX = h.leaveX;
        fromY = h.leaveY;
    }
    if ((path.end == RayEnd::Free || path.end == RayEnd::Missed) && mashtabX != 0 &&
        mashtabY != 0) {
        const PVec& r = path.last;
        segment(r.X, r.Y, r.X + r.V / mashtabX, r.Y + r.U / mashtabY);
    }
    return best;
}

}  // namespace

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    double t = 0;
    if (length2 > 0 && std::isfinite(length2)) {
        t = ((px - ax) * dx + (py - ay) * dy) / length2;
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
    }
    const double d = std::hypot(px - (ax + t * dx), py - (ay + t * dy));
    return std::isfinite(d) ? d : std::numeric_limits<double>::infinity();
}

std::optional<std::size_t> PickRay(const KeptBundle& bundle, const ViewTransform& view,
                                   HReal mashtabX, HReal mashtabY, double px, double py,
                                   double pixels) {
    std::optional<std::size_t> picked;
    double best = pixels;
    for (std::size_t i = 0; i < bundle.RayCount(); ++i) {
        const double d = PathDistance(bundle.Path(i), view, mashtabX, mashtabY, px, py);
        if (d <= best) {
            best = d;
            picked = i;
        }
    }
    return picked;
}
