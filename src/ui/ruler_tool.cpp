// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ruler_tool.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "foundation/geometry.h"
#include "render/painter_surface.h"

namespace {

const QColor kRulerColor(0, 110, 200);
const QColor kBaseColor(120, 160, 200);
const QColor kTextColor(20, 40, 80);
// The reading stands this far from the pointer, in pixels; the arc of the angle has this radius.
constexpr int kLabelOffset = 14;
constexpr double kArcRadius = 30;
// How far beyond the canvas, in pixels, the lines are still drawn.
constexpr double kReach = 64;

QString Degrees(HReal angle) {
    return QString::number(static_cast<double>(angle), 'f', 1) + QStringLiteral("°");
}

// The turn from direction `a` to direction `b`, in (-180, 180].
HReal Turn(HReal a, HReal b) {
    HReal d = std::fmod(b - a, HReal(360));
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

}  // namespace

HReal RulerSegment::Length() const { return GetLen(from.x, from.y, to.x, to.y); }

HReal RulerSegment::Direction() const { return GetAngle(from.x, from.y, to.x, to.y); }

void RulerTool::Press(RulerPoint at, bool onLastStart) {
    if (onLastStart && current_ && !current_->Empty()) {
        base_ = current_;
        at = current_->from;
    } else {
        base_.reset();
    }
    current_ = RulerSegment{at, at};
    dragging_ = true;
}

void RulerTool::Move(RulerPoint at) {
    if (dragging_) current_->to = at;
}

void RulerTool::Release(RulerPoint at) {
    if (!dragging_) return;
    dragging_ = false;
    current_->to = at;
    if (current_->Empty()) Clear();
}

void RulerTool::Clear() {
    dragging_ = false;
    current_.reset();
    base_.reset();
}

std::optional<HReal> RulerTool::AngleBetween() const {
    if (!current_ || !base_ || current_->Empty()) return std::nullopt;
    return std::fabs(Turn(base_->Direction(), current_->Direction()));
}

QString RulerTool::Reading(int decimals) const {
    if (!current_) return {};
    QString text = tr("Длина: ") +
                   QString::number(static_cast<double>(current_->Length()), 'f', decimals) +
                   tr("   Направление: ") + Degrees(current_->Direction());
    if (const std::optional<HReal> angle = AngleBetween())
        text += tr("   Угол: ") + Degrees(*angle);
    return text;
}

void RulerTool::Paint(QPainter& p, const std::function<QPointF(RulerPoint)>& toPixel,
                      int decimals) const {
    if (!current_) return;
    const QRect canvas = p.window();
    // A segment measured far out and looked at far in may lie millions of pixels away: only
    // what can show is handed to Qt, in ordinary numbers.
    const QRectF reach = QRectF(canvas).adjusted(-kReach, -kReach, kReach, kReach);
    const auto line = [&](QPointF a, QPointF b) {
        HReal x1 = a.x(), y1 = a.y(), x2 = b.x(), y2 = b.y();
        if (ClipSegment(x1, y1, x2, y2, reach.left(), reach.top(), reach.right(), reach.bottom()))
            p.drawLine(QPointF(static_cast<double>(x1), static_cast<double>(y1)),
                       QPointF(static_cast<double>(x2), static_cast<double>(y2)));
    };
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    const QPointF from = toPixel(current_->from), to = toPixel(current_->to);
    if (base_) {
        p.setPen(QPen(kBaseColor, 1, Qt::DashLine));
        line(toPixel(base_->from), toPixel(base_->to));
        if (AngleBetween() && reach.contains(from)) {
            // Qt counts arcs counter-clockwise with y up: the other way round from GetAngle.
            const HReal start = base_->Direction();
            const HReal turn = Turn(start, current_->Direction());
            QPainterPath arc;
            const QRectF box(from.x() - kArcRadius, from.y() - kArcRadius, 2 * kArcRadius,
                             2 * kArcRadius);
            arc.arcMoveTo(box, static_cast<double>(-start));
            arc.arcTo(box, static_cast<double>(-start), static_cast<double>(-turn));
            p.setPen(QPen(kRulerColor, 1));
            p.drawPath(arc);
        }
    }
    p.setPen(QPen(kRulerColor, 1));
    line(from, to);
    for (const QPointF end : {from, to})
        if (reach.contains(end)) p.drawEllipse(end, 2.5, 2.5);
    // The reading stands beside the segment's end, or at the canvas's edge nearest to it.
    const QPoint anchor(
        static_cast<int>(std::clamp<double>(to.x(), canvas.left(), canvas.right())),
        static_cast<int>(std::clamp<double>(to.y(), canvas.top(), canvas.bottom())));
    const QString text = Reading(decimals);
    const QFontMetrics metrics(p.font());
    QRect box(QPoint(0, 0), QSize(metrics.horizontalAdvance(text) + 10, metrics.height() + 4));
    box.moveTopLeft(anchor + QPoint(kLabelOffset, kLabelOffset));
    // Kept inside the canvas when the pointer is near its right or bottom edge.
    if (box.right() > canvas.right()) box.moveRight(anchor.x() - kLabelOffset);
    if (box.bottom() > canvas.bottom()) box.moveBottom(anchor.y() - kLabelOffset);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(box, QColor(255, 255, 255, 230));
    p.setPen(kTextColor);
    p.drawRect(box.adjusted(0, 0, -1, -1));
    p.drawText(box, Qt::AlignCenter, text);
    p.restore();
}
