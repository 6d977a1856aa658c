// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ray_mark.h"

#include <QLineF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const QColor kBand(0, 120, 215, 110);
const QColor kRing(0, 120, 215);
constexpr double kBandWidth = 6;
constexpr double kRingRadius = 3.5;
constexpr double kMargin = 8;  // pixels beyond the canvas still drawn, for the band's ends

// The part of a segment within `area` (Liang–Barsky); false when none is. A path far larger
// than the canvas is drawn only where it shows, never at huge coordinates.
bool Clip(QLineF& line, const QRectF& area) {
    const double x0 = line.x1(), y0 = line.y1(), dx = line.dx(), dy = line.dy();
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(dx) || !std::isfinite(dy))
        return false;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - area.left(), area.right() - x0, y0 - area.top(), area.bottom() - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    line = QLineF(x0 + t0 * dx, y0 + t0 * dy, x0 + t1 * dx, y0 + t1 * dy);
    return true;
}

}  // namespace

void PaintRayMark(QPainter& p, const RayPath& path, HReal mashtabX, HReal mashtabY, QRect canvas,
                  const std::function<QPointF(QPointF)>& toPixel) {
    // As the root draws it: its scales first, then the view.
    const auto at = [&](HReal x, HReal y) {
        return toPixel(
            QPointF(static_cast<double>(x * mashtabX), static_cast<double>(y * mashtabY)));
    };
    const QRectF area = QRectF(canvas).adjusted(-kMargin, -kMargin, kMargin, kMargin);
    std::vector<QLineF> lines;
    const auto add = [&](QPointF a, QPointF b) {
        QLineF line(a, b);
        if (Clip(line, area)) lines.push_back(line);
    };
    QPointF from = at(path.start.X, path.start.Y);
    for (const HitRecord& h : path.hits) {
        add(from, at(h.x, h.y));
        from = at(h.leaveX, h.leaveY);
    }
    if ((path.end == RayEnd::Free || path.end == RayEnd::Missed) && mashtabX != 0 &&
        mashtabY != 0) {
        const PVec& r = path.last;
        add(at(r.X, r.Y), at(r.X + r.V / mashtabX, r.Y + r.U / mashtabY));
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kBand, kBandWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawLines(lines.data(), static_cast<int>(lines.size()));
    p.setPen(QPen(kRing, 1.5));
    for (const HitRecord& h : path.hits) {
        const QPointF c = at(h.x, h.y);
        if (area.contains(c)) p.drawEllipse(c, kRingRadius, kRingRadius);
    }
    p.restore();
}
