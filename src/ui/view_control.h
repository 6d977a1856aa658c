// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The view of the canvas and its commands in "Вид": zooming (the wheel about the cursor, the
// menu about the canvas's centre), panning (the middle button, or Space with the left one),
// the view back at 1:1, everything in sight, and the grid. None of it changes the scene or
// its file.

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <functional>

#include "foundation/records.h"

class LaunchController;
class LumoCanvas;
class QAction;
class QMenu;
class SceneDocument;
class ViewTransform;

class ViewControl : public QObject {
public:
    // The view of `canvas`; it changes only while `mayChange` says so (not during a drag or a
    // trace), and `changed` is told after every change.
    ViewControl(LumoCanvas& canvas, SceneDocument& doc, LaunchController& launcher,
                std::function<bool()> mayChange, std::function<void()> changed, QObject* parent);

    // Its items in "Вид": the zoom steps, 1:1, everything in sight, the grid, and live tracing.
    void AddMenuItems(QMenu& menu);

    // Zoom steps about the canvas's centre, the view at 1:1 (zoom 1, the scene's origin at the
    // top left), every component and the rays on the canvas in sight.
    void ZoomStep(int notches);
    void ZoomOne();
    void ShowAll();
    bool GridShown() const;

    // The view's gestures: a pan held from a pixel and followed to each next one; a turn of
    // the wheel by whole notches at a pixel.
    void PanFrom(int x, int y);
    void PanTo(int x, int y);
    void Wheel(int x, int y, int notches);

    // Scene coordinates of a canvas pixel, and back.
    QPointF ScenePoint(QPointF pixel) const;
    QPointF PixelPoint(QPointF scene) const;

private:
    void ChangeView(const std::function<bool(ViewTransform&, HReal, HReal)>& change);

    LumoCanvas& canvas_;
    SceneDocument& doc_;
    LaunchController& launcher_;
    std::function<bool()> mayChange_;
    std::function<void()> changed_;
    QAction* gridAction_ = nullptr;
    bool panning_ = false;
    QPoint panLast_;
};
