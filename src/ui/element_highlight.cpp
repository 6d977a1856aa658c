// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/element_highlight.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "scene/group.h"
#include "scene/scene_document.h"

namespace {

const QColor kMarkColor(0, 120, 215);
constexpr double kFrameGap = 4;     // pixels between the element and its frame
constexpr double kArrowInset = 16;  // pixels between an arrow and the canvas's edge
constexpr double kArrowLength = 14;

void PaintArrow(QPainter& p, QPointF towards, QRectF canvas) {
    const QRectF inner = canvas.adjusted(kArrowInset, kArrowInset, -kArrowInset, -kArrowInset);
    const QPointF base(std::clamp(towards.x(), inner.left(), inner.right()),
                       std::clamp(towards.y(), inner.top(), inner.bottom()));
    const double dx = towards.x() - base.x(), dy = towards.y() - base.y();
    const double length = std::hypot(dx, dy);
    if (!(length > 0) || !std::isfinite(length)) return;
    const QPointF along(dx / length, dy / length);
    const QPointF across(-along.y(), along.x());
    const QPointF tip = base + along * kArrowLength;
    p.setPen(Qt::NoPen);
    p.setBrush(kMarkColor);
    p.drawPolygon(
        QPolygonF{tip, base + across * (kArrowLength / 2), base - across * (kArrowLength / 2)});
}

}  // namespace

void PaintElementHighlight(QPainter& p, const TGroup& element, QRect canvas,
                           const std::function<QPointF(QPointF)>& toPixel) {
    BoundBox box;
    if (!element.BoundInMaster(box)) return;
    const QRectF frame =
        QRectF(toPixel(QPointF(box.minX, box.minY)), toPixel(QPointF(box.maxX, box.maxY)))
            .normalized()
            .adjusted(-kFrameGap, -kFrameGap, kFrameGap, kFrameGap);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(canvas);
    // Only the part near the canvas is drawn: a frame far larger than the canvas would be
    // drawn at huge coordinates to no end.
    const QRectF shown = frame.intersected(area.adjusted(-8, -8, 8, 8));
    if (shown.isEmpty()) {
        PaintArrow(p, frame.center(), area);
    } else {
        p.setPen(QPen(kMarkColor, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(shown);
    }
    p.restore();
}

void ElementHighlight::Attach(const InstrumentContext& context) {
    doc_ = &context.doc;
    marksChanged_ = context.marksChanged;
}

void ElementHighlight::Mark(int index) {
    if (index < 0 && marked_ < 0) return;
    marked_ = index;
    marksChanged_();
}

void ElementHighlight::PaintMarks(QPainter& p, const CanvasMapping& map) const {
    const TLumoApp& root = doc_->Root();
    if (marked_ < 0 || marked_ >= root.GetCount()) return;
    PaintElementHighlight(p, *root.Component(marked_), map.canvas, map.toPixel);
}
