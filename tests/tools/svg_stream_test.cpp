// SPDX-License-Identifier: GPL-3.0-or-later
// The SVG document written as it is painted: the same picture as Qt's generator makes of the
// same painting, and handed to its device piece by piece while the painting goes on.
#include "render/svg_stream.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <algorithm>

namespace {

const QSize kSize(300, 200);

// What the pictures paint: pens of every kind the program uses, paths of arcs, a fill, a
// polyline, ellipses, a turned frame.
void PaintShapes(QPainter& p) {
    p.fillRect(QRect(QPoint(0, 0), kSize), Qt::white);
    p.setPen(QPen(QColor(255, 0, 0), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(10, 10), QPointF(290, 190));
    p.setPen(QPen(QColor(0, 0, 0), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(10.5, 180.25), QPointF(280, 20));
    p.setPen(QPen(QColor(0, 128, 255), 1, Qt::DashLine));
    p.drawLine(QPointF(20, 100), QPointF(280, 100));
    p.setPen(QPen(QColor(0, 160, 0), 3, Qt::DotLine, Qt::FlatCap));
    p.drawLine(QPointF(150, 10), QPointF(150, 190));
    QPainterPath arc;
    arc.arcMoveTo(QRectF(40, 40, 120, 80), 30);
    arc.arcTo(QRectF(40, 40, 120, 80), 30, 200);
    p.setPen(QPen(QColor(200, 50, 50), 2));
    p.drawPath(arc);
    p.drawPolyline(QPolygonF({QPointF(200, 150), QPointF(220, 120), QPointF(260, 160)}));
    p.setBrush(QColor(255, 255, 0, 128));
    p.drawEllipse(QPointF(230, 60), 25, 15);
    p.drawEllipse(QPointF(60, 150), 12, 12);
    p.setBrush(Qt::NoBrush);
    p.save();
    p.translate(100, 150);
    p.rotate(30);
    p.setPen(QPen(QColor(128, 0, 128), 0));
    p.drawLine(QPointF(0, 0), QPointF(60, 0));
    p.restore();
}

QImage Rendered(const QByteArray& svg) {
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBox(), QRect(QPoint(0, 0), kSize));
    QImage image(kSize, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter p(&image);
    renderer.render(&p);
    return image;
}

TEST(SvgStreamTest, DrawsWhatQtsGeneratorDraws) {
    QBuffer qt;
    qt.open(QIODevice::WriteOnly);
    {
        QSvgGenerator generator;
        generator.setOutputDevice(&qt);
        generator.setSize(kSize);
        generator.setViewBox(QRect(QPoint(0, 0), kSize));
        QPainter p(&generator);
        PaintShapes(p);
    }
    QBuffer streamed;
    streamed.open(QIODevice::WriteOnly);
    {
        SvgStream svg(streamed, kSize, "Lumo");
        QPainter p(&svg);
        PaintShapes(p);
        p.end();
        EXPECT_FALSE(svg.Failed());
    }
    EXPECT_TRUE(streamed.data().contains("<title>Lumo</title>"));
    EXPECT_TRUE(streamed.data().contains("stroke=\"#ff0000\""));
    EXPECT_EQ(Rendered(streamed.data()), Rendered(qt.data()));
}

// A device that keeps only what it is told: how much arrived, and the largest single write.
class CountingDevice : public QIODevice {
public:
    CountingDevice() { open(QIODevice::WriteOnly); }
    qint64 total = 0;
    qint64 largest = 0;
    qint64 failAfter = -1;  // bytes after which every write fails; -1 never

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override {
        if (failAfter >= 0 && total + size > failAfter) return -1;
        total += size;
        largest = std::max(largest, size);
        return size;
    }
};

void PaintManyLines(QPainter& p, int lines) {
    for (int i = 0; i < lines; ++i) {
        p.setPen(QPen(i % 2 ? Qt::red : Qt::blue, 1));
        p.drawLine(QPointF(i % 300, 0), QPointF(300 - i % 300, 200));
    }
}

// However much is painted, the document goes out while it is painted, in pieces no larger
// than the buffer: nothing of it is held whole.
TEST(SvgStreamTest, GoesOutWhileItIsPaintedInBoundedPieces) {
    constexpr int kLines = 200000;
    CountingDevice out;
    SvgStream svg(out, kSize, "Lumo");
    QPainter p(&svg);
    PaintManyLines(p, kLines / 2);
    const qint64 halfway = out.total;
    PaintManyLines(p, kLines / 2);
    const qint64 beforeTheEnd = out.total;
    p.end();
    EXPECT_FALSE(svg.Failed());
    // Every line is at least a polyline element of two points.
    EXPECT_GT(out.total, qint64(kLines) * 40);
    EXPECT_GT(halfway, out.total / 2 - 128 * 1024);
    EXPECT_GT(beforeTheEnd, out.total - 128 * 1024);
    EXPECT_LE(out.largest, 128 * 1024);
}

TEST(SvgStreamTest, AFailedWriteIsTold) {
    CountingDevice out;
    out.failAfter = 100 * 1024;
    SvgStream svg(out, kSize, "Lumo");
    QPainter p(&svg);
    PaintManyLines(p, 20000);
    p.end();
    EXPECT_TRUE(svg.Failed());
    EXPECT_LE(out.total, out.failAfter);
}

}  // namespace
