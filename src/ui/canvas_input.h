// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the main window's canvas is told: its repaint and the mouse. A left press is offered to
// the canvas tools in turn and the first that takes it has the gesture (its moves, its
// release, the right button while it lasts); without one the drag tool has the moves and the
// right button. The view's gestures go to the view, and the status bar follows the pointer.

#include <functional>
#include <vector>

#include "ui/canvas.h"

class CanvasTool;
class LaunchController;
class StatusLine;
class ViewControl;

class CanvasInput final : public CanvasClient {
public:
    struct Parts {
        // In the order they are offered a press: the ruler, the inspector, the drag.
        std::vector<CanvasTool*> tools;
        CanvasTool& drag;
        ViewControl& view;
        StatusLine& status;
        LaunchController& launcher;
        // The window's repaint of the canvas.
        std::function<void()> paint;
    };
    explicit CanvasInput(Parts parts) : parts_(std::move(parts)) {}

    void Paint() override { parts_.paint(); }
    void LeftDown(int x, int y) override;
    void Moved(int x, int y) override;
    void LeftUp(int x, int y) override;
    void RightDown() override;
    void PanFrom(int x, int y) override;
    void PanTo(int x, int y) override;
    void Wheel(int x, int y, int notches) override;

private:
    CanvasTool& Holder() const { return active_ ? *active_ : parts_.drag; }

    Parts parts_;
    CanvasTool* active_ = nullptr;  // the tool that took the last left press
};
