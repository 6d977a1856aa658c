// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/painter_surface.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPolygonF>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "foundation/geometry.h"
#include "foundation/glass_table.h"
#include "render/ray_look.h"

namespace {

// How far beyond the device a clipped line or arc may still reach: enough for the widest pen,
// small enough that every coordinate handed to Qt stays an ordinary number.
constexpr HReal kClipMargin = 16;
// Beyond this distance from the pixels' origin an end point is cut by another way (see
// ClipSegment); nearer, every cut stays as it always was.
constexpr HReal kFarEnd = 1e9L;

// Arcs of a larger radius are drawn as a polyline of their visible part only: Qt's rasteriser
// works in fixed point and cannot take the whole of a huge ellipse.
constexpr HReal kDirectArcRadius = 4096;

// Largest distance between a chord of a big arc and the arc itself, in pixels.
constexpr HReal kChordError = 0.2L;
constexpr int kMaxChords = 4096;

constexpr HReal kTwoPi = 2 * Pi;

// Thin lines painted together at most this many at a time: a bundle's run of lines is
// worth the threads, and the memory waiting stays small.
constexpr std::size_t kLinesAtOnce = 16384;
// Vectors of lines painted kept for the lines to come, at most: those of a few runs of lines;
// the room of one kept, what a run of paths' lines may take; and their room in all.
constexpr std::size_t kSpareChunks = 16384;
constexpr std::size_t kSpareLines = 8192;
constexpr std::size_t kSpareRoom = std::size_t(1) << 20;

QColor ColorOf(std::int32_t rgb) {
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// The platform's dash patterns, in pixels whatever the width.
QVector<qreal> DashPattern(StyleType style) {
    switch (style) {
        case 1:
            return {18, 6};
        case 2:
            return {3, 3};
        case 3:
            return {9, 6, 3, 6};
        case 4:
            return {9, 3, 3, 3, 3, 3};
        default:
            return {};
    }
}

// The screen angle (counter-clockwise, y up, radians) of the point of the ellipse on the ray
// from its centre in direction (dx, dy), as the ellipse's own parameter.
HReal EllipseParameter(HReal dx, HReal dy, HReal rx, HReal ry) {
    return std::atan2(-dy / ry, dx / rx);
}

HReal Wrap(HReal t, HReal from) {
    HReal d = std::fmod(t - from, kTwoPi);
    if (d < 0) d += kTwoPi;
    return from + d;
}

}  // namespace

bool ClipSegment(HReal& X1, HReal& Y1, HReal& X2, HReal& Y2, HReal xMin, HReal yMin, HReal xMax,
                 HReal yMax) {
    // Both ends inside: the cut below would leave the segment as it is, to the bit.
    if (X1 >= xMin && X1 <= xMax && X2 >= xMin && X2 <= xMax && Y1 >= yMin && Y1 <= yMax &&
        Y2 >= yMin && Y2 <= yMax)
        return true;
    const HReal dx = X2 - X1, dy = Y2 - Y1;
    if (!std::isfinite(dx) || !std::isfinite(dy)) return false;
    HReal t0 = 0, t1 = 1;
    // One inequality p·t <= q for each side of the rectangle.
    const HReal p[4] = {-dx, dx, -dy, dy};
    const HReal q[4] = {X1 - xMin, xMax - X1, Y1 - yMin, yMax - Y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;  // parallel to the side and outside it
            continue;
        }
        const HReal r = q[i] / p[i];
        if (p[i] < 0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
    }
    const HReal x0 = X1, y0 = Y1, xEnd = X2, yEnd = Y2;
    if (std::fabs(x0) <= kFarEnd && std::fabs(y0) <= kFarEnd && std::fabs(xEnd) <= kFarEnd &&
        std::fabs(yEnd) <= kFarEnd) {
        if (t1 < 1) {
            X2 = x0 + t1 * dx;
            Y2 = y0 + t1 * dy;
        }
        if (t0 > 0) {
            X1 = x0 + t0 * dx;
            Y1 = y0 + t0 * dy;
        }
        return true;
    }
    // From an end point this far the parameters lose the rectangle in their rounding, and a
    // cut end could land anywhere along the line. Each end beyond the rectangle goes to the
    // side it lies beyond, its other coordinate taken from the slope and the end point nearer
    // that side; then, if still beyond, to the other side the same way.
    const auto onSide = [&](HReal& x, HReal& y) {
        if (dx != 0 && (x < xMin || x > xMax)) {
            const HReal side = x < xMin ? xMin : xMax;
            const bool fromStart = std::fabs(side - x0) <= std::fabs(side - xEnd);
            y = (fromStart ? y0 : yEnd) + (side - (fromStart ? x0 : xEnd)) * (dy / dx);
            x = side;
        }
        if (dy != 0 && (y < yMin || y > yMax)) {
            const HReal side = y < yMin ? yMin : yMax;
            const bool fromStart = std::fabs(side - y0) <= std::fabs(side - yEnd);
            x = (fromStart ? x0 : xEnd) + (side - (fromStart ? y0 : yEnd)) * (dx / dy);
            y = side;
        }
        x = std::clamp(x, xMin, xMax);
        y = std::clamp(y, yMin, yMax);
    };
    onSide(X1, Y1);
    onSide(X2, Y2);
    return true;
}

PainterSurface::PainterSurface(QPaintDevice* device) : device_(device) {}

PainterSurface::~PainterSurface() { ClosePainter(); }

void PainterSurface::SetDevice(QPaintDevice* device) {
    DrawHeldLines();
    ClosePainter();
    device_ = device;
    ++deviceState_;
    dirty_ = QRect();
    // Within a bracket the new device gets its painter at once, also after a spell without one.
    if (BufForDC > 0) OpenPainter();
}

QRect PainterSurface::TakeDirty() {
    DrawHeldLines();
    FinishLines();
    return std::exchange(dirty_, QRect());
}

QRect PainterSurface::TakePainted() {
    DrawHeldLines();
    EndPainting();
    return std::exchange(dirty_, QRect());
}

void PainterSurface::PaintGathered() { StartLines(); }

void PainterSurface::WaitPainting() { EndPainting(); }

QPen PainterSurface::MakeQPen(const LumoPen& pen) {
    const qreal width = std::max<qreal>(pen.Width, 0);
    QPen q(ColorOf(pen.Rgb), width);
    q.setJoinStyle(Qt::RoundJoin);
    const QVector<qreal> dashes = DashPattern(pen.Style);
    if (dashes.isEmpty()) {
        q.setCapStyle(Qt::RoundCap);
    } else {
        // Qt counts a dash pattern in pen widths.
        const qreal unit = std::max<qreal>(width, 1);
        QVector<qreal> scaled;
        for (qreal d : dashes) scaled.append(d / unit);
        q.setCapStyle(Qt::FlatCap);
        q.setDashPattern(scaled);
    }
    return q;
}

void PainterSurface::AcquireContext() { OpenPainter(); }

void PainterSurface::ReleaseContext() { ClosePainter(); }

void PainterSurface::OpenPainter() {
    if (painter_ || !device_) return;
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(device_)) {
        painter_.reset();
        return;
    }
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setBrush(Qt::NoBrush);
}

void PainterSurface::ClosePainter() {
    FinishLines();
    if (!painter_) return;
    painter_->end();
    painter_.reset();
}

void PainterSurface::MarkDrawn(const QRectF& bounds, qreal penWidth) {
    if (!device_) return;
    const int grow = static_cast<int>(std::ceil(penWidth)) + 1;
    const QRect area = bounds.toAlignedRect()
                           .adjusted(-grow, -grow, grow, grow)
                           .intersected(QRect(0, 0, device_->width(), device_->height()));
    if (area.isEmpty()) return;
    dirty_ = dirty_.united(area);
    Drawn(area);
}

void PainterSurface::FillBackground() {
    H_GetDC();
    FinishLines();
    if (painter_) {
        const QRect all(0, 0, device_->width(), device_->height());
        painter_->fillRect(all, ColorOf(GetHColor(col_Bk)));
        MarkDrawn(all, 0);
    }
    H_ReleaseDC();
}

void PainterSurface::PaintOver(const std::function<void(QPainter&)>& paint) {
    H_GetDC();
    FinishLines();
    if (painter_) {
        painter_->save();
        paint(*painter_);
        painter_->restore();
        MarkDrawn(QRect(0, 0, device_->width(), device_->height()), 0);
    }
    H_ReleaseDC();
}

void PainterSurface::PaintSegment(HReal X1, HReal Y1, HReal X2, HReal Y2, qreal penWidth) {
    FinishLines();
    const HReal w = device_->width(), h = device_->height();
    if (!ClipSegment(X1, Y1, X2, Y2, -kClipMargin, -kClipMargin, w + kClipMargin, h + kClipMargin))
        return;
    const QPointF a(static_cast<double>(X1), static_cast<double>(Y1));
    const QPointF b(static_cast<double>(X2), static_cast<double>(Y2));
    painter_->drawLine(a, b);
    MarkDrawn(QRectF(a, b).normalized(), penWidth);
}

// Rays are solid lines one pixel wide, and a bundle draws millions of them: Qt's cosmetic
// stroker spends about ten times as long per pixel as setting the pixels here. The pixels are
// those of the line through the rounded points, both end points included, as Qt draws it.
bool PainterSurface::ThinImage() const {
    if (device_->devType() != QInternal::Image) return false;
    const QImage::Format format = static_cast<const QImage*>(device_)->format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

namespace {

// A thin line cut to an image of w × h pixels, false when nothing of it is left; the box of
// the lines cut so far grows by its ends.
bool CutThinLine(QRgb color, HReal X1, HReal Y1, HReal X2, HReal Y2, int w, int h, ThinLine& out,
                 bool first, double& left, double& top, double& right, double& bottom) {
    if (!ClipSegment(X1, Y1, X2, Y2, -0.5L, -0.5L, w - 0.5L, h - 0.5L)) return false;
    const double x1 = static_cast<double>(X1), y1 = static_cast<double>(Y1);
    const double x2 = static_cast<double>(X2), y2 = static_cast<double>(Y2);
    if (first) {
        left = right = x1;
        top = bottom = y1;
    }
    left = std::min({left, x1, x2});
    right = std::max({right, x1, x2});
    top = std::min({top, y1, y2});
    bottom = std::max({bottom, y1, y2});
    out = ThinLine{x1, y1, x2, y2, color};
    return true;
}

}  // namespace

void PainterSurface::AddThinLine(QRgb color, HReal X1, HReal Y1, HReal X2, HReal Y2) {
    ThinLine l;
    if (!CutThinLine(color, X1, Y1, X2, Y2, device_->width(), device_->height(), l, gathered_ == 0,
                     linesLeft_, linesTop_, linesRight_, linesBottom_))
        return;
    if (!ownLast_) {
        chunks_.push_back(SpareChunk());
        ownLast_ = true;
    }
    chunks_.back().push_back(l);
    if (++gathered_ >= kLinesAtOnce) StartLines();
}

void PainterSurface::AddThinLines(std::vector<ThinLine>& lines, double left, double top,
                                  double right, double bottom) {
    if (lines.empty()) return;
    if (gathered_ == 0) {
        linesLeft_ = left, linesTop_ = top, linesRight_ = right, linesBottom_ = bottom;
    } else {
        linesLeft_ = std::min(linesLeft_, left);
        linesTop_ = std::min(linesTop_, top);
        linesRight_ = std::max(linesRight_, right);
        linesBottom_ = std::max(linesBottom_, bottom);
    }
    // Taken as they are, not copied: the caller gets an empty vector with room in its place.
    gathered_ += lines.size();
    chunks_.push_back(SpareChunk());
    chunks_.back().swap(lines);
    ownLast_ = false;
    // Painting in other runs than one line at a time gives the same pixels.
    if (gathered_ >= kLinesAtOnce) StartLines();
}

std::vector<ThinLine> PainterSurface::SpareChunk() {
    if (spare_.empty()) return {};
    std::vector<ThinLine> v = std::move(spare_.back());
    spare_.pop_back();
    spareRoom_ -= v.capacity();
    v.clear();
    return v;
}

namespace {

class ThinLineCutter final : public LineCutter {
public:
    ThinLineCutter(std::uint64_t device, int width, int height)
        : device_(device), width_(width), height_(height) {}

    void Cut(const PixelLine* lines, std::size_t count, ColorType Color, StyleType Style,
             ThikType Thik, CutLines& out) const override {
        out.lines.clear();
        out.device = 0;
        if (!(Style == 0 && Thik <= 1)) return;  // not a thin line: drawn by the painter
        // Most lines of a launch never come here: their tracing threads keep those wholly on
        // the image themselves (ThinRule).
        const QRgb color = ColorOf(DrawnColor(Color)).rgb();
        for (std::size_t i = 0; i < count; ++i) {
            ThinLine l;
            if (CutThinLine(color, lines[i].x1, lines[i].y1, lines[i].x2, lines[i].y2, width_,
                            height_, l, out.lines.empty(), out.left, out.top, out.right,
                            out.bottom))
                out.lines.push_back(l);
        }
        out.device = device_;
    }

    bool ThinRule(ColorType Color, StyleType Style, ThikType Thik,
                  ThinCutRule& rule) const override {
        if (!(Style == 0 && Thik <= 1)) return false;
        rule.device = device_;
        rule.right = width_ - 0.5L;
        rule.bottom = height_ - 0.5L;
        rule.color = ColorOf(DrawnColor(Color)).rgb();
        return true;
    }

private:
    std::uint64_t device_;
    int width_, height_;
};

}  // namespace

std::unique_ptr<LineCutter> PainterSurface::MakeLineCutter() const {
    // Wide rays are the painter's: nothing is cut for them ahead.
    if (!device_ || !ThinImage() || RayWidth() > 1) return nullptr;
    return std::make_unique<ThinLineCutter>(deviceState_, device_->width(), device_->height());
}

bool PainterSurface::DrawCutLines(const LumoPen& pen, CutLines& cut) {
    if (cut.device != deviceState_ || !device_ || !ThinPen(pen) || RayWidth() > 1) return false;
    if (painter_) AddThinLines(cut.lines, cut.left, cut.top, cut.right, cut.bottom);
    return true;
}

void PainterSurface::StartLines() {
    if (gathered_ == 0) return;
    EndPainting();
    // Only AddThinLine and AddThinLines gather lines, for an image device, which stays until
    // they are painted.
    auto* image = static_cast<QImage*>(device_);
    if (!raster_) raster_ = std::make_unique<ThinLineRaster>();
    std::swap(chunks_, painting_);
    chunks_.clear();
    gathered_ = 0;
    ownLast_ = false;
    paintingArea_ = QRectF(QPointF(linesLeft_, linesTop_), QPointF(linesRight_, linesBottom_));
    const RasterImage target{image->bits(), image->bytesPerLine(), image->width(), image->height()};
    spans_.clear();
    for (const std::vector<ThinLine>& c : painting_)
        if (!c.empty()) spans_.push_back({c.data(), c.size()});
    raster_->Start(target, spans_);
}

void PainterSurface::EndPainting() {
    if (painting_.empty()) return;
    raster_->Wait();
    // Their room serves the lines to come.
    for (std::vector<ThinLine>& c : painting_)
        if (spare_.size() < kSpareChunks && c.capacity() <= kSpareLines &&
            spareRoom_ + c.capacity() <= kSpareRoom) {
            spareRoom_ += c.capacity();
            spare_.push_back(std::move(c));
        }
    painting_.clear();
    MarkDrawn(paintingArea_, 1);
}

void PainterSurface::FinishLines() {
    StartLines();
    EndPainting();
}

bool PainterSurface::ThinPen(const LumoPen& pen) const {
    return pen.Style == 0 && pen.Width <= 1 && ThinImage();
}

namespace {

// The pen a primitive is painted with: a ray's at the width the window chose.
LumoPen Painted(const LumoPen& pen) {
    LumoPen p = pen;
    if (const int width = RayWidth(); width > 1 && IsRayPen(pen.Color, pen.Style, pen.Width))
        p.Width = static_cast<ThikType>(width);
    if (SpectralColors() && IsRayPen(pen.Color, pen.Style, pen.Width))
        p.Rgb = DrawnColor(pen.Color);
    return p;
}

}  // namespace

void PainterSurface::DrawLine(const LumoPen& given, HReal X1, HReal Y1, HReal X2, HReal Y2) {
    if (!painter_) return;
    const LumoPen pen = Painted(given);
    if (ThinPen(pen)) {
        AddThinLine(ColorOf(pen.Rgb).rgb(), X1, Y1, X2, Y2);
        return;
    }
    const QPen q = MakeQPen(pen);
    painter_->setPen(q);
    PaintSegment(X1, Y1, X2, Y2, q.widthF());
}

void PainterSurface::DrawLines(const LumoPen& given, const PixelLine* lines, std::size_t count) {
    if (!painter_) return;
    const LumoPen pen = Painted(given);
    if (!ThinPen(pen)) {
        TLumoWin::DrawLines(pen, lines, count);
        return;
    }
    const QRgb color = ColorOf(pen.Rgb).rgb();
    for (std::size_t i = 0; i < count; ++i)
        AddThinLine(color, lines[i].x1, lines[i].y1, lines[i].x2, lines[i].y2);
}

void PainterSurface::DrawPixelLine(const QPen& pen, HReal X1, HReal Y1, HReal X2, HReal Y2) {
    H_GetDC();
    if (painter_) {
        painter_->save();
        painter_->setPen(pen);
        PaintSegment(X1, Y1, X2, Y2, pen.widthF());
        painter_->restore();
    }
    H_ReleaseDC();
}

void PainterSurface::DrawArc(const LumoPen& pen, HReal X1, HReal Y1, HReal X2, HReal Y2, HReal X3,
                             HReal Y3, HReal X4, HReal Y4) {
    if (!painter_) return;
    FinishLines();
    const HReal cx = (X1 + X2) / 2, cy = (Y1 + Y2) / 2;
    const HReal rx = std::fabs(X2 - X1) / 2, ry = std::fabs(Y2 - Y1) / 2;
    if (!(rx > 0) || !(ry > 0) || !std::isfinite(rx) || !std::isfinite(ry)) return;

    const HReal w = device_->width(), h = device_->height();
    // Nothing of an ellipse whose box lies beyond the device can show.
    if (cx + rx < -kClipMargin || cx - rx > w + kClipMargin || cy + ry < -kClipMargin ||
        cy - ry > h + kClipMargin)
        return;

    const HReal sx = X3 - cx, sy = Y3 - cy, ex = X4 - cx, ey = Y4 - cy;
    const bool degenerate = (sx == 0 && sy == 0) || (ex == 0 && ey == 0);
    const bool sameRay = sx * ey - sy * ex == 0 && sx * ex + sy * ey > 0;
    HReal start = 0, span = kTwoPi;
    if (!degenerate && !sameRay) {
        start = EllipseParameter(sx, sy, rx, ry);
        span = Wrap(EllipseParameter(ex, ey, rx, ry), start) - start;
        if (span <= 0) span = kTwoPi;
    }

    const QPen q = MakeQPen(pen);
    painter_->setPen(q);
    if (rx > kDirectArcRadius || ry > kDirectArcRadius) {
        PaintBigArc(cx, cy, rx, ry, start, span, q.widthF());
        return;
    }
    const QRectF box(static_cast<double>(cx - rx), static_cast<double>(cy - ry),
                     static_cast<double>(2 * rx), static_cast<double>(2 * ry));
    const double startDeg = static_cast<double>(start * 180 / Pi);
    const double spanDeg = static_cast<double>(span * 180 / Pi);
    QPainterPath path;
    path.arcMoveTo(box, startDeg);
    path.arcTo(box, startDeg, spanDeg);
    painter_->drawPath(path);
    MarkDrawn(path.boundingRect(), q.widthF());
}

// Only the parts of the arc inside the device (grown by the margin) are drawn. The borders of
// those parts are where the ellipse crosses the four lines of the grown rectangle, so the arc
// is cut at every such crossing and each piece is kept if its middle lies inside.
void PainterSurface::PaintBigArc(HReal cx, HReal cy, HReal rx, HReal ry, HReal start, HReal span,
                                 qreal penWidth) {
    const HReal xMin = -kClipMargin, yMin = -kClipMargin;
    const HReal xMax = device_->width() + kClipMargin, yMax = device_->height() + kClipMargin;
    const auto pointAt = [&](HReal t) {
        return std::pair<HReal, HReal>(cx + rx * std::cos(t), cy - ry * std::sin(t));
    };
    const auto inside = [&](HReal t) {
        const auto [x, y] = pointAt(t);
        return x >= xMin && x <= xMax && y >= yMin && y <= yMax;
    };

    std::vector<HReal> cuts{start, start + span};
    const auto addCut = [&](HReal t) {
        const HReal u = Wrap(t, start);
        if (u > start && u < start + span) cuts.push_back(u);
    };
    for (HReal x : {xMin, xMax}) {
        const HReal c = (x - cx) / rx;
        if (std::fabs(c) <= 1) {
            addCut(std::acos(c));
            addCut(-std::acos(c));
        }
    }
    for (HReal y : {yMin, yMax}) {
        const HReal s = -(y - cy) / ry;
        if (std::fabs(s) <= 1) {
            addCut(std::asin(s));
            addCut(Pi - std::asin(s));
        }
    }
    std::sort(cuts.begin(), cuts.end());

    // Step of the parameter that keeps every chord within kChordError of the arc.
    const HReal r = std::max(rx, ry);
    const HReal step = 2 * std::sqrt(2 * kChordError / r);
    QRectF bounds;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const HReal a = cuts[i], b = cuts[i + 1];
        if (!(b > a) || !inside((a + b) / 2)) continue;
        const int n = static_cast<int>(std::clamp<HReal>(std::ceil((b - a) / step), 1, kMaxChords));
        QPolygonF chain;
        for (int k = 0; k <= n; ++k) {
            const auto [x, y] = pointAt(a + (b - a) * k / n);
            // On the piece's ends rounding may leave a point a hair outside the rectangle.
            chain.append(QPointF(static_cast<double>(std::clamp(x, xMin, xMax)),
                                 static_cast<double>(std::clamp(y, yMin, yMax))));
        }
        painter_->drawPolyline(chain);
        bounds = bounds.united(chain.boundingRect());
    }
    if (!bounds.isNull()) MarkDrawn(bounds, penWidth);
}
