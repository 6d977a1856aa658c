// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/svg_stream.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "render/point_device_metric.h"

namespace {

// Pieces are gathered up to this size before they go to the device.
constexpr std::size_t kChunk = 64 * 1024;

}  // namespace

class SvgStreamEngine : public QPaintEngine {
public:
    SvgStreamEngine(QIODevice& out, QSize size, QString title)
        : QPaintEngine(QPaintEngine::PaintEngineFeatures(
              QPaintEngine::AllFeatures & ~QPaintEngine::PatternBrush &
              ~QPaintEngine::PerspectiveTransform & ~QPaintEngine::ConicalGradientFill &
              ~QPaintEngine::PorterDuff)),
          out_(out),
          size_(size),
          title_(std::move(title)) {}

    bool Failed() const { return failed_; }

    bool begin(QPaintDevice*) override {
        Put("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<svg width=\"");
        Number(size_.width() * 25.4 / kPointsPerInch);
        Put("mm\" height=\"");
        Number(size_.height() * 25.4 / kPointsPerInch);
        Put("mm\"\n viewBox=\"0 0 ");
        Number(size_.width());
        Put(" ");
        Number(size_.height());
        Put("\"\n xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
            " version=\"1.2\" baseProfile=\"tiny\">\n<title>");
        Put(title_.toHtmlEscaped().toUtf8().toStdString());
        Put("</title>\n<defs>\n</defs>\n");
        group_ =
            "fill=\"none\" stroke=\"black\" stroke-width=\"1\" fill-rule=\"evenodd\" "
            "stroke-linecap=\"square\" stroke-linejoin=\"bevel\" ";
        Put("<g " + group_ + ">\n");
        return !failed_;
    }

    bool end() override {
        Put("</g>\n</svg>\n");
        Flush();
        return !failed_;
    }

    // A new group whenever what the shapes are drawn with changes.
    void updateState(const QPaintEngineState& state) override {
        constexpr DirtyFlags kDrawnWith = DirtyPen | DirtyBrush | DirtyTransform | DirtyOpacity |
                                          DirtyBackground | DirtyBackgroundMode;
        if (!(state.state() & kDrawnWith)) return;
        std::string attributes = BrushAttributes(state.brush()) + PenAttributes(state.pen());
        const QTransform t = state.transform();
        attributes += "transform=\"matrix(";
        for (const qreal v : {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()}) {
            attributes += Text(v);
            attributes += ',';
        }
        attributes.back() = ')';
        attributes += "\" ";
        if (state.opacity() != 1) attributes += "opacity=\"" + Text(state.opacity()) + "\" ";
        cosmetic_ = state.pen().isCosmetic();
        if (attributes == group_) return;
        group_ = std::move(attributes);
        Put("</g>\n\n<g " + group_ + ">\n");
    }

    void drawPath(const QPainterPath& path) override {
        Put("<path vector-effect=\"");
        Put(VectorEffect());
        Put("\" fill-rule=\"");
        Put(path.fillRule() == Qt::OddEvenFill ? "evenodd" : "nonzero");
        Put("\" d=\"");
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element& e = path.elementAt(i);
            switch (e.type) {
                case QPainterPath::MoveToElement:
                    Put("M");
                    break;
                case QPainterPath::LineToElement:
                    Put("L");
                    break;
                case QPainterPath::CurveToElement:
                    Put("C");
                    break;
                case QPainterPath::CurveToDataElement:
                    break;
            }
            Point(e.x, e.y);
            Put(" ");
        }
        Put("\"/>\n");
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        if (mode == PolylineMode) {
            Put("<polyline fill=\"none\" vector-effect=\"");
        } else {
            Put("<polygon fill-rule=\"");
            Put(mode == OddEvenMode ? "evenodd" : "nonzero");
            Put("\" vector-effect=\"");
        }
        Put(VectorEffect());
        Put("\" points=\"");
        for (int i = 0; i < count; ++i) {
            Point(points[i].x(), points[i].y());
            Put(" ");
        }
        Put("\" />\n");
    }

    void drawEllipse(const QRectF& r) override {
        const bool circle = r.width() == r.height();
        Put(circle ? "<circle" : "<ellipse");
        if (cosmetic_) Put(" vector-effect=\"non-scaling-stroke\"");
        Put(" cx=\"");
        Number(r.center().x());
        Put("\" cy=\"");
        Number(r.center().y());
        if (circle) {
            Put("\" r=\"");
            Number(r.width() / 2);
        } else {
            Put("\" rx=\"");
            Number(r.width() / 2);
            Put("\" ry=\"");
            Number(r.height() / 2);
        }
        Put("\"/>\n");
    }

    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
        QPolygonF polygon;
        polygon.reserve(count);
        for (int i = 0; i < count; ++i) polygon.append(points[i]);
        drawPolygon(polygon.constData(), count, mode);
    }

    // Rays are lines, millions of them: each is written as it comes, as a polyline of two
    // points (what Qt's generator writes for a line).
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            const QPointF ends[2] = {lines[i].p1(), lines[i].p2()};
            drawPolygon(ends, 2, PolylineMode);
        }
    }

    void drawLines(const QLine* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            const QLineF line(lines[i]);
            drawLines(&line, 1);
        }
    }

    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
        drawImage(r, pm.toImage(), sr, Qt::AutoColor);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                   Qt::ImageConversionFlags) override {
        const QImage part = sr == QRectF(image.rect()) ? image : image.copy(sr.toAlignedRect());
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        part.save(&buffer, "PNG");
        Put("<image x=\"");
        Number(r.x());
        Put("\" y=\"");
        Number(r.y());
        Put("\" width=\"");
        Number(r.width());
        Put("\" height=\"");
        Number(r.height());
        Put("\" preserveAspectRatio=\"none\" xlink:href=\"data:image/png;base64,");
        Put(png.toBase64().toStdString());
        Put("\" />\n");
    }

    Type type() const override { return QPaintEngine::User; }

private:
    static std::string Text(double v) {
        char buf[32];
        // As QTextStream writes a real: six significant digits.
        const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
        return std::string(buf, res.ptr);
    }

    static std::string Color(const QColor& c) {
        char buf[8];
        const QColor rgb = c.toRgb();
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", rgb.red(), rgb.green(), rgb.blue());
        return buf;
    }

    static std::string BrushAttributes(const QBrush& brush) {
        if (brush.style() == Qt::NoBrush) return "fill=\"none\" ";
        // A gradient or a pattern is drawn in its colour.
        return "fill=\"" + Color(brush.color()) + "\" fill-opacity=\"" +
               Text(brush.color().alphaF()) + "\" ";
    }

    static std::string PenAttributes(const QPen& pen) {
        if (pen.style() == Qt::NoPen) return "stroke=\"none\" ";
        std::string a = "stroke=\"" + Color(pen.color()) + "\" stroke-opacity=\"" +
                        Text(pen.color().alphaF()) + "\" ";
        const qreal width = pen.widthF();
        if (pen.style() != Qt::SolidLine) {
            // The pattern is in pen widths, a cosmetic pen's width counting as 1.
            const qreal unit = width == 0 ? 1 : width;
            a += "stroke-dasharray=\"";
            for (const qreal d : pen.dashPattern()) a += Text(d * unit) + ",";
            if (a.back() == ',') a.pop_back();
            a += "\" stroke-dashoffset=\"" + Text(pen.dashOffset() * unit) + "\" ";
        }
        a += "stroke-width=\"" + (width == 0 ? std::string("1") : Text(width)) + "\" ";
        switch (pen.capStyle()) {
            case Qt::FlatCap:
                a += "stroke-linecap=\"butt\" ";
                break;
            case Qt::RoundCap:
                a += "stroke-linecap=\"round\" ";
                break;
            default:
                a += "stroke-linecap=\"square\" ";
                break;
        }
        switch (pen.joinStyle()) {
            case Qt::MiterJoin:
            case Qt::SvgMiterJoin:
                a += "stroke-linejoin=\"miter\" stroke-miterlimit=\"" + Text(pen.miterLimit()) +
                     "\" ";
                break;
            case Qt::RoundJoin:
                a += "stroke-linejoin=\"round\" ";
                break;
            default:
                a += "stroke-linejoin=\"bevel\" ";
                break;
        }
        return a;
    }

    const char* VectorEffect() const { return cosmetic_ ? "non-scaling-stroke" : "none"; }

    void Number(double v) { Put(Text(v)); }

    void Point(double x, double y) {
        Number(x);
        Put(",");
        Number(y);
    }

    void Put(std::string_view text) {
        if (failed_) return;
        buffer_.append(text);
        if (buffer_.size() >= kChunk) Flush();
    }

    void Flush() {
        if (failed_ || buffer_.empty()) return;
        const auto n = static_cast<qint64>(buffer_.size());
        if (out_.write(buffer_.data(), n) != n) failed_ = true;
        buffer_.clear();
    }

    QIODevice& out_;
    QSize size_;
    QString title_;
    std::string buffer_;
    std::string group_;
    bool cosmetic_ = false;
    bool failed_ = false;
};

SvgStream::SvgStream(QIODevice& out, QSize size, QString title)
    : size_(size), engine_(std::make_unique<SvgStreamEngine>(out, size, std::move(title))) {}

SvgStream::~SvgStream() = default;

QPaintEngine* SvgStream::paintEngine() const { return engine_.get(); }

bool SvgStream::Failed() const { return engine_->Failed(); }

int SvgStream::metric(PaintDeviceMetric metric) const { return PointDeviceMetric(metric, size_); }
