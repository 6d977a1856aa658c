// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The client area of the main window: an image of its size that the scene draws on through
// the drawing surface. What is drawn shows on the screen at once (only the area that
// changed is brought to the screen); a repaint clears the image and lets the client draw the
// scene elements anew.

#include <QImage>
#include <QWidget>
#include <functional>

#include "render/painter_surface.h"

// What is behind the canvas: it draws the scene on a repaint and takes the mouse.
class CanvasClient {
public:
    virtual ~CanvasClient() = default;
    virtual void Paint() = 0;
    virtual void LeftDown(int x, int y) = 0;
    virtual void Moved(int x, int y) = 0;
    virtual void LeftUp(int x, int y) = 0;
    virtual void RightDown() = 0;
    // The view's gestures: a pan held from (x, y) (the middle button, or Space with the left
    // one) and followed to each next pixel; a turn of the wheel by whole notches at (x, y).
    virtual void PanFrom(int x, int y) = 0;
    virtual void PanTo(int x, int y) = 0;
    virtual void Wheel(int x, int y, int notches) = 0;
};

class LumoCanvas : public QWidget, public PainterSurface {
public:
    explicit LumoCanvas(QWidget* parent);
    // Who draws on a repaint and takes the mouse, from now on; until there is one a repaint
    // only clears and the mouse means nothing.
    void SetClient(CanvasClient* client) { client_ = client; }
    // A hold still open (the window closed in the middle of a drag) lets its painter go while
    // the image it paints on still exists.
    ~LumoCanvas() override;

    // The image with every line drawn so far painted.
    const QImage& Image() {
        DrawHeldLines();
        FinishLines();
        return image_;
    }

    // The window's view of the scene, applied by the scene root to everything it draws here.
    const ViewTransform& View() const override { return view_; }
    // A new view: the canvas is repainted when it differs. False when it was the same.
    bool SetView(const ViewTransform& view);

    // Clears to the background and lets the client draw the elements; then shows it all.
    void Repaint();
    // Only clears: the client's Paint starts with it.
    void Clear();
    // Brings what was drawn since the last time to the screen soon.
    void ShowDirty();
    // Brings to the screen before returning what `copy` puts into the image (pixels drawn
    // elsewhere, a launch's on its own thread); it returns the area it changed.
    void ShowCopied(const std::function<QRect(QImage&)>& copy);

    // The mouse trail of a ray drag (the near-black drag pen) and the straight line of the
    // launched direction (the default pen: black, solid, 1 pixel).
    void DrawTrail(int x1, int y1, int x2, int y2);
    void DrawPlainLine(int x1, int y1, int x2, int y2);

    // Painted over the image on the screen, never into it (a mark of the window's own); none
    // when empty. The canvas is shown again with it.
    void SetOverlay(std::function<void(QPainter&)> paint);

    // The "Внимание !" box of the file commands, owned by the main window.
    void ErrorMessage(const std::string& S) override;

protected:
    // When the last hold goes, what was drawn under it goes to the screen.
    void ReleaseContext() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void EndLostPan(Qt::MouseButtons held);
    void DrawRawLine(const QColor& color, int x1, int y1, int x2, int y2);

    CanvasClient* client_ = nullptr;
    QImage image_;
    std::function<void(QPainter&)> overlay_;
    ViewTransform view_;
    bool spaceHeld_ = false;
    Qt::MouseButton panButton_ = Qt::NoButton;  // the button of a pan in progress
    int wheelRest_ = 0;                         // eighths of a degree not yet making a notch
};
