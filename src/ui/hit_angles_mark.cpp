// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/hit_angles_mark.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <optional>

#include "trace/hit_angles.h"

namespace {

const QColor kNormal(30, 30, 30);
const QColor kAngle(170, 0, 150);
constexpr double kNormalHalf = 36;  // pixels of the normal on each side of the hit
constexpr double kArcRadius = 24;
constexpr double kTextRadius = 44;
constexpr int kArcSteps = 24;

// A unit vector in pixels, or none where the direction has no length on the canvas.
std::optional<QPointF> Unit(QPointF d) {
    const double length = std::hypot(d.x(), d.y());
    if (!std::isfinite(length) || length < 1e-9) return std::nullopt;
    return d / length;
}

double Dot(QPointF a, QPointF b) { return a.x() * b.x() + a.y() * b.y(); }

QPointF Turned(QPointF d, double radians) {
    const double c = std::cos(radians), s = std::sin(radians);
    return {d.x() * c - d.y() * s, d.x() * s + d.y() * c};
}

QString Degrees(double angle) {
    // No "-0.00", as in the inspector.
    const double shown = std::round(angle * 100) == 0 ? 0.0 : angle;
    return QString::number(shown, 'f', 2) + QChar(0x00B0);
}

// The arc at `centre` from the normal's half `normal` to `ray` (both unit, at most a right
// angle apart), and the angle's value beyond its middle.
void PaintAngle(QPainter& p, QPointF centre, QPointF normal, QPointF ray, double degrees) {
    const double cross = normal.x() * ray.y() - normal.y() * ray.x();
    const double between = std::atan2(cross, Dot(normal, ray));
    QPainterPath arc(centre + normal * kArcRadius);
    for (int i = 1; i <= kArcSteps; ++i)
        arc.lineTo(centre + Turned(normal, between * i / kArcSteps) * kArcRadius);
    p.setPen(QPen(kAngle, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    const QString text = Degrees(degrees);
    const QFontMetricsF metrics(p.font());
    const QSizeF size = metrics.size(0, text);
    // The text's centre on the arc's middle line, far enough for the text not to cover it.
    const QPointF at = centre + Turned(normal, between / 2) * (kTextRadius + size.width() / 3);
    p.drawText(QRectF(at - QPointF(size.width() / 2, size.height() / 2), size), Qt::AlignCenter,
               text);
}

}  // namespace

void PaintHitAngles(QPainter& p, const RayPath& path, HReal mashtabX, HReal mashtabY, QRect canvas,
                    const std::function<QPointF(QPointF)>& toPixel) {
    const auto at = [&](HReal x, HReal y) {
        return toPixel(
            QPointF(static_cast<double>(x * mashtabX), static_cast<double>(y * mashtabY)));
    };
    // A direction of the scene as the canvas shows it: the view may scale its axes apart.
    const auto shown = [&](QPointF from, HReal x, HReal y, HReal v, HReal u) {
        return Unit(at(x + v, y + u) - from);
    };
    const QRectF area = QRectF(canvas).adjusted(-kTextRadius * 2, -kTextRadius * 2, kTextRadius * 2,
                                                kTextRadius * 2);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (const HitRecord& h : path.hits) {
        const QPointF c = at(h.x, h.y);
        if (!std::isfinite(c.x()) || !std::isfinite(c.y()) || !area.contains(c)) continue;
        const std::optional<QPointF> normal = shown(c, h.x, h.y, h.normalV, h.normalU);
        if (!normal) continue;
        QPen dashed(kNormal, 1.2, Qt::DashLine);
        p.setPen(dashed);
        p.drawLine(c - *normal * kNormalHalf, c + *normal * kNormalHalf);
        const HitAngles angles = AnglesOf(h);
        // The arriving ray's angle on the side it comes from, the leaving ray's on its own.
        const std::optional<QPointF> back = shown(c, h.x, h.y, -h.inV, -h.inU);
        if (angles.incidence && back)
            PaintAngle(p, c, Dot(*normal, *back) >= 0 ? *normal : -*normal, *back,
                       *angles.incidence);
        const std::optional<QPointF> out = shown(c, h.x, h.y, h.outV, h.outU);
        if (angles.outgoing && out)
            PaintAngle(p, c, Dot(*normal, *out) >= 0 ? *normal : -*normal, *out, *angles.outgoing);
    }
    p.restore();
}
