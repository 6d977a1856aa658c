#include "ui/canvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include "ui/message_boxes.h"

namespace {

// The drag pen: the raw colour red 1, green 0, blue 0, which looks black.
const QColor kTrailColor(1, 0, 0);

}  // namespace

LumoCanvas::LumoCanvas(CanvasClient* client, QWidget* parent) : QWidget(parent), client_(client) {
    // The image covers every pixel: Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    image_ = QImage(QSize(1, 1), QImage::Format_RGB32);
    SetDevice(&image_);
}

LumoCanvas::~LumoCanvas() { SetDevice(nullptr); }

void LumoCanvas::Clear() { FillBackground(); }

void LumoCanvas::Repaint() {
    client_->Paint();
    TakeDirty();
    update();
}

void LumoCanvas::ShowDirty() {
    const QRect area = TakeDirty();
    if (!area.isEmpty()) update(area);
}

void LumoCanvas::ShowDirtyNow() {
    const QRect area = TakeDirty();
    if (!area.isEmpty()) repaint(area);
}

void LumoCanvas::ReleaseContext() {
    PainterSurface::ReleaseContext();
    ShowDirty();
}

void LumoCanvas::DrawRawLine(const QColor& color, int x1, int y1, int x2, int y2) {
    DrawPixelLine(QPen(color, 1), x1, y1, x2, y2);
}

void LumoCanvas::DrawTrail(int x1, int y1, int x2, int y2) {
    DrawRawLine(kTrailColor, x1, y1, x2, y2);
}

void LumoCanvas::DrawPlainLine(int x1, int y1, int x2, int y2) {
    DrawRawLine(Qt::black, x1, y1, x2, y2);
}

void LumoCanvas::ErrorMessage(const std::string& S) {
    ShowFileError(window(), QString::fromStdString(S));
}

void LumoCanvas::SetOverlay(std::function<void(QPainter&)> paint) {
    overlay_ = std::move(paint);
    update();
}

void LumoCanvas::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    for (const QRect& r : event->region()) p.drawImage(r.topLeft(), image_, r);
    if (overlay_) {
        p.setClipRegion(event->region());
        overlay_(p);
    }
}

void LumoCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (event->size() == image_.size() || event->size().isEmpty()) return;
    // A painter held (a drag or a trace) moves to the new image.
    SetDevice(nullptr);
    image_ = QImage(event->size(), QImage::Format_RGB32);
    SetDevice(&image_);
    Repaint();
}

void LumoCanvas::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        client_->LeftDown(at.x(), at.y());
    else if (event->button() == Qt::RightButton)
        client_->RightDown();
}

void LumoCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    client_->Moved(at.x(), at.y());
}

void LumoCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    client_->LeftUp(at.x(), at.y());
}
