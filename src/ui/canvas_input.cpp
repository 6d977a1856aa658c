// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/canvas_input.h"

#include "ui/canvas_tool.h"
#include "ui/launch_controller.h"
#include "ui/status_line.h"
#include "ui/view_control.h"

void CanvasInput::LeftDown(int x, int y) {
    // A tool still holding a gesture whose release never came takes the press itself;
    // otherwise the first tool that takes it has the gesture.
    if (!active_ || !active_->Holding()) {
        active_ = nullptr;
        for (CanvasTool* tool : parts_.tools)
            if (tool->Press(x, y)) {
                active_ = tool;
                break;
            }
    } else {
        active_->Press(x, y);
    }
    parts_.status.PointerAt({x, y});
}

void CanvasInput::Moved(int x, int y) {
    Holder().Move(x, y);
    parts_.status.PointerAt({x, y});
}

void CanvasInput::LeftUp(int x, int y) {
    Holder().Release(x, y);
    parts_.status.PointerAt({x, y});
    // A live trace that waited for the button goes now.
    parts_.launcher.WindowFree();
}

void CanvasInput::RightDown() {
    // During a measurement the right button does nothing, as during a ray drag; with no
    // gesture under way it means what the drag tool makes of it.
    if (active_ && active_->Holding())
        active_->RightPress();
    else
        parts_.drag.RightPress();
    parts_.status.Refresh();
}

void CanvasInput::PanFrom(int x, int y) { parts_.view.PanFrom(x, y); }

void CanvasInput::PanTo(int x, int y) { parts_.view.PanTo(x, y); }

void CanvasInput::Wheel(int x, int y, int notches) { parts_.view.Wheel(x, y, notches); }
