// SPDX-License-Identifier: GPL-3.0-or-later
// The frame of an element drag with live tracing: the scene as a repaint draws it, the dragged
// element dashed, and the bundle traced again through the scene as it stands.

#include "render/scene_renderer.h"
#include "ui/launch_controller.h"
#include "ui/main_window.h"

void TWin::LiveDragFrame(int dragged) {
    if (!launcher_->LiveTracing()) return;
    canvas_->Clear();
    PaintGridOn(*canvas_);
    canvas_->H_GetDC();
    // The scene as a repaint draws it, the dragged component dashed as a drag shows it.
    SceneRenderer(*App, *canvas_, canvas_->View()).DrawElements(dragged);
    launcher_->TraceFrame();
    canvas_->H_ReleaseDC();
    canvas_->ShowDirty();
}
