// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/print_page.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Parts of the page's height: the strip of the scale bar, and the bar's ticks in it.
constexpr double kBarStrip = 0.08;
constexpr double kTick = 0.012;
// The bar is at most this part of the picture's width.
constexpr double kBarMost = 0.25;

QString LengthText(HReal length) {
    const int decimals =
        length >= 1 ? 0
                    : static_cast<int>(std::ceil(-std::log10(static_cast<double>(length)) - 1e-9));
    return QString::number(static_cast<double>(length), 'f', decimals);
}

}  // namespace

HReal ScaleBarLength(HReal most) {
    const HReal power = std::pow(HReal(10), std::floor(std::log10(most)));
    for (HReal m : {5, 2, 1})
        if (power * m <= most) return power * m;
    return power;
}

PageLayout LayOutPage(QSizeF page, QSize picture, HReal zoom) {
    PageLayout layout{};
    const double strip = page.height() * kBarStrip;
    const QSizeF room(page.width(), std::max(page.height() - strip, 1.0));
    const QSizeF fitted = QSizeF(picture).scaled(room, Qt::KeepAspectRatio);
    layout.picture = QRectF(QPointF((page.width() - fitted.width()) / 2, 0), fitted);
    // Device pixels of the page per scene unit.
    const HReal perUnit = HReal(fitted.width()) / picture.width() * zoom;
    layout.barLength = ScaleBarLength(HReal(fitted.width()) * kBarMost / perUnit);
    const double y = layout.picture.bottom() + strip / 2;
    // Room for the 0 written over the bar's start.
    const double x = layout.picture.left() + page.width() * 0.02;
    layout.bar = QLineF(x, y, x + static_cast<double>(layout.barLength * perUnit), y);
    return layout;
}

bool PaintPage(QPainter& painter, QSizeF page,
               const std::function<void(QPainter&, const QRectF&)>& paintPicture, QSize picture,
               HReal zoom) {
    if (picture.isEmpty()) return false;
    const PageLayout layout = LayOutPage(page, picture, zoom);
    painter.save();
    paintPicture(painter, layout.picture);
    const double line = std::max(page.height() / 2000, 1.0);
    painter.setPen(QPen(Qt::black, line));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(layout.picture);
    const double tick = page.height() * kTick;
    painter.drawLine(layout.bar);
    for (const QPointF end : {layout.bar.p1(), layout.bar.p2()})
        painter.drawLine(QPointF(end.x(), end.y() - tick / 2),
                         QPointF(end.x(), end.y() + tick / 2));
    QFont font = painter.font();
    font.setPixelSize(std::max(1, static_cast<int>(tick * 1.5)));
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const auto write = [&](QPointF end, const QString& text) {
        const double w = metrics.horizontalAdvance(text);
        painter.drawText(QPointF(end.x() - w / 2, end.y() - tick), text);
    };
    write(layout.bar.p1(), QStringLiteral("0"));
    write(layout.bar.p2(), LengthText(layout.barLength));
    painter.restore();
    return true;
}
