// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include "ui/message_boxes.h"

namespace {

// The drag pen: the raw colour red 1, green 0, blue 0, which looks black.
const QColor kTrailColor(1, 0, 0);

// A wheel's notch, in eighths of a degree.
constexpr int kNotch = 120;

}  // namespace

LumoCanvas::LumoCanvas(QWidget* parent) : QWidget(parent) {
    // The image covers every pixel: Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    image_ = QImage(QSize(1, 1), QImage::Format_RGB32);
    SetDevice(&image_);
}

LumoCanvas::~LumoCanvas() { SetDevice(nullptr); }

void LumoCanvas::Clear() { FillBackground(); }

void LumoCanvas::Repaint() {
    if (client_)
        client_->Paint();
    else
        Clear();
    TakeDirty();
    update();
}

void LumoCanvas::ShowDirty() {
    const QRect area = TakeDirty();
    if (!area.isEmpty()) update(area);
}

void LumoCanvas::ShowCopied(const std::function<QRect(QImage&)>& copy) {
    // What was drawn here before goes into the image first.
    ShowDirty();
    const QRect area = copy(image_);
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
    // What is painted: lines still gathered come to the screen with the show that paints them.
    WaitPainting();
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

bool LumoCanvas::SetView(const ViewTransform& view) {
    if (view.Zoom() == view_.Zoom() && view.PanX() == view_.PanX() && view.PanY() == view_.PanY())
        return false;
    view_ = view;
    Repaint();
    return true;
}

void LumoCanvas::mousePressEvent(QMouseEvent* event) {
    if (!client_) return;
    const QPoint at = event->position().toPoint();
    const Qt::MouseButton button = event->button();
    EndLostPan(event->buttons() & ~button);
    if (panButton_ != Qt::NoButton) return;  // a pan in progress takes no other button
    // A pan begins only with no other button held: a left drag goes on undisturbed.
    const bool alone = event->buttons() == button;
    if (alone && (button == Qt::MiddleButton || (button == Qt::LeftButton && spaceHeld_))) {
        panButton_ = button;
        setCursor(Qt::ClosedHandCursor);
        client_->PanFrom(at.x(), at.y());
        return;
    }
    if (button == Qt::LeftButton)
        client_->LeftDown(at.x(), at.y());
    else if (button == Qt::RightButton)
        client_->RightDown();
}

void LumoCanvas::EndLostPan(Qt::MouseButtons held) {
    // The release of a pan went elsewhere (a menu or another window took the mouse).
    if (panButton_ == Qt::NoButton || (held & panButton_)) return;
    panButton_ = Qt::NoButton;
    unsetCursor();
}

void LumoCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (!client_) return;
    const QPoint at = event->position().toPoint();
    EndLostPan(event->buttons());
    if (panButton_ != Qt::NoButton)
        client_->PanTo(at.x(), at.y());
    else
        client_->Moved(at.x(), at.y());
}

void LumoCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (!client_) return;
    const QPoint at = event->position().toPoint();
    if (panButton_ != Qt::NoButton) {
        if (event->button() != panButton_) return;
        panButton_ = Qt::NoButton;
        unsetCursor();
        client_->PanTo(at.x(), at.y());
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    client_->LeftUp(at.x(), at.y());
}

void LumoCanvas::wheelEvent(QWheelEvent* event) {
    event->accept();
    if (!client_) return;
    // Fine-grained wheels send parts of a notch; they add up to whole ones.
    wheelRest_ += event->angleDelta().y();
    const int notches = wheelRest_ / kNotch;
    wheelRest_ -= notches * kNotch;
    if (notches == 0) return;
    const QPoint at = event->position().toPoint();
    client_->Wheel(at.x(), at.y(), notches);
}

void LumoCanvas::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        if (!event->isAutoRepeat()) spaceHeld_ = true;
        return;
    }
    QWidget::keyPressEvent(event);
}

void LumoCanvas::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        if (!event->isAutoRepeat()) spaceHeld_ = false;
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void LumoCanvas::focusOutEvent(QFocusEvent* event) {
    // A release that goes to another window must not leave Space held.
    spaceHeld_ = false;
    QWidget::focusOutEvent(event);
}
