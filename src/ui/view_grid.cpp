// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/view_grid.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace {

// Where this file's texts are found among the translations.
struct ViewGrid {
    Q_DECLARE_TR_FUNCTIONS(ViewGrid)
};

// Grid lines stand at least this many pixels apart.
constexpr HReal kLeastGap = 40;

const QColor kLineColor(226, 230, 240);
const QColor kAxisColor(196, 204, 224);  // the lines through the scene's origin
const QColor kTextColor(90, 96, 112);

// One family of parallel lines: x = k·step across a span of `length` pixels.
template <class Draw>
void EachLine(HReal step, HReal zoom, HReal pan, HReal length, Draw draw) {
    const HReal first = std::ceil((0 - pan) / zoom / step);
    const HReal last = std::floor((length - pan) / zoom / step);
    // The count is bounded by the gap; the test only guards against the absurd.
    if (!(last - first < length / kLeastGap + 4)) return;
    for (HReal k = first; k <= last; ++k) draw(std::rint(k * step * zoom + pan), k == 0);
}

}  // namespace

HReal GridStep(HReal zoom) {
    const HReal least = kLeastGap / zoom;
    const HReal power = std::pow(HReal(10), std::floor(std::log10(least)));
    for (HReal m : {1, 2, 5})
        if (power * m >= least) return power * m;
    return power * 10;
}

QString GridStepText(HReal step) {
    // Steps below 1 are tenths, hundredths, ...: as many decimals as the step has.
    const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    return ViewGrid::tr("Шаг сетки: ") + QString::number(static_cast<double>(step), 'f', decimals);
}

void PaintGrid(QPainter& painter, const ViewTransform& view, QSize size) {
    const HReal step = GridStep(view.Zoom());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const auto pen = [&](bool axis) { painter.setPen(QPen(axis ? kAxisColor : kLineColor, 1)); };
    EachLine(step, view.Zoom(), view.PanX(), size.width(), [&](HReal x, bool axis) {
        pen(axis);
        painter.drawLine(QPointF(static_cast<double>(x), 0),
                         QPointF(static_cast<double>(x), size.height()));
    });
    EachLine(step, view.Zoom(), view.PanY(), size.height(), [&](HReal y, bool axis) {
        pen(axis);
        painter.drawLine(QPointF(0, static_cast<double>(y)),
                         QPointF(size.width(), static_cast<double>(y)));
    });
    const QString text = GridStepText(step);
    const QFontMetrics metrics(painter.font());
    const QRect box(6, size.height() - metrics.height() - 10, metrics.horizontalAdvance(text) + 10,
                    metrics.height() + 4);
    painter.fillRect(box, Qt::white);
    painter.setPen(kTextColor);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}
