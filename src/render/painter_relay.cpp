// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/painter_relay.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "render/point_device_metric.h"

class PainterRelayEngine : public QPaintEngine {
public:
    PainterRelayEngine(QPainter& target, QSize size, const QRectF& place)
        : QPaintEngine(QPaintEngine::AllFeatures), target_(target), size_(size), place_(place) {}

    bool begin(QPaintDevice*) override {
        target_.save();
        const QTransform fit =
            QTransform::fromTranslate(place_.left(), place_.top())
                .scale(place_.width() / size_.width(), place_.height() / size_.height());
        placement_ = fit * target_.transform();
        // A state the painting does not change is never told: it starts as a new painter's.
        target_.setTransform(placement_);
        target_.setPen(QPen());
        target_.setBrush(Qt::NoBrush);
        target_.setOpacity(1);
        return true;
    }

    bool end() override {
        target_.restore();
        return true;
    }

    void updateState(const QPaintEngineState& state) override {
        const DirtyFlags flags = state.state();
        if (flags & DirtyPen) target_.setPen(state.pen());
        if (flags & DirtyBrush) target_.setBrush(state.brush());
        if (flags & DirtyBrushOrigin) target_.setBrushOrigin(state.brushOrigin());
        if (flags & DirtyBackground) target_.setBackground(state.backgroundBrush());
        if (flags & DirtyBackgroundMode) target_.setBackgroundMode(state.backgroundMode());
        if (flags & DirtyTransform) target_.setTransform(state.transform() * placement_);
        if (flags & DirtyHints) target_.setRenderHints(state.renderHints());
        if (flags & DirtyOpacity) target_.setOpacity(state.opacity());
        if (flags & DirtyFont) target_.setFont(state.font());
    }

    void drawPath(const QPainterPath& path) override { target_.drawPath(path); }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        switch (mode) {
            case PolylineMode:
                target_.drawPolyline(points, count);
                break;
            case ConvexMode:
                target_.drawConvexPolygon(points, count);
                break;
            case OddEvenMode:
                target_.drawPolygon(points, count, Qt::OddEvenFill);
                break;
            case WindingMode:
                target_.drawPolygon(points, count, Qt::WindingFill);
                break;
        }
    }

    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
        QPolygonF polygon;
        polygon.reserve(count);
        for (int i = 0; i < count; ++i) polygon.append(points[i]);
        drawPolygon(polygon.constData(), count, mode);
    }

    void drawLines(const QLineF* lines, int count) override { target_.drawLines(lines, count); }
    void drawLines(const QLine* lines, int count) override { target_.drawLines(lines, count); }
    void drawRects(const QRectF* rects, int count) override { target_.drawRects(rects, count); }
    void drawRects(const QRect* rects, int count) override { target_.drawRects(rects, count); }
    void drawEllipse(const QRectF& r) override { target_.drawEllipse(r); }
    void drawPoints(const QPointF* points, int count) override {
        target_.drawPoints(points, count);
    }

    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
        target_.drawPixmap(r, pm, sr);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                   Qt::ImageConversionFlags flags) override {
        target_.drawImage(r, image, sr, flags);
    }

    Type type() const override { return QPaintEngine::User; }

private:
    QPainter& target_;
    QSize size_;
    QRectF place_;
    QTransform placement_;
};

PainterRelay::PainterRelay(QPainter& target, QSize size, const QRectF& place)
    : size_(size), engine_(std::make_unique<PainterRelayEngine>(target, size, place)) {}

PainterRelay::~PainterRelay() = default;

QPaintEngine* PainterRelay::paintEngine() const { return engine_.get(); }

int PainterRelay::metric(PaintDeviceMetric metric) const {
    return PointDeviceMetric(metric, size_);
}
