// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/element_drag_tool.h"

#include <QCoreApplication>

#include "foundation/geometry.h"
#include "scene/scene_document.h"
#include "scene/scene_root.h"
#include "ui/canvas.h"
#include "ui/launch_controller.h"
#include "ui/window_texts.h"

void ElementDragTool::WMLButtonDown(int x, int y) {
    HReal sceneX, sceneY;
    host_.canvas.View().ToScene(x, y, sceneX, sceneY);
    // A release that never arrived (the grab was lost) must not leave its hold behind, nor
    // its element's move unrecorded.
    if (ButtonDown) {
        host_.canvas.H_ReleaseDC();
        if (Regim == PRegim::MouseMove) EndElementDrag();
    }
    ButtonDown = true;
    // Qt grabs the mouse for the canvas from the press to the release.
    host_.canvas.H_GetDC();
    XBeg = x;
    YBeg = y;
    Xbuf = x;
    Ybuf = y;
    int picked = 0;
    if (host_.doc.Optics().MouseInt(sceneX, sceneY, picked)) {
        NumMove = picked;
        Regim = PRegim::MouseMove;
        // The whole drag, with its turns, is one step.
        host_.beginAction(WindowTexts::tr("перемещение элемента"));
        host_.doc.BeginDrag(NumMove);
        host_.doc.DragBy(NumMove, 0, 0);
        host_.canvas.ShowDirty();
    } else {
        Regim = PRegim::Ray;
    }
}

void ElementDragTool::WMMouseMove(int x, int y) {
    if (!ButtonDown) return;
    HReal dX, dY;
    SceneStep(x, y, dX, dY);
    if (Regim == PRegim::Ray) {
        host_.canvas.DrawTrail(Xbuf, Ybuf, x, y);
    } else {
        // Live, the frame is drawn anew: the step's own erasing and dashed drawing would only
        // be wiped.
        host_.doc.DragBy(NumMove, dX, dY, !host_.launcher.LiveTracing());
        host_.sceneChanged();
        host_.liveFrame(NumMove);
    }
    host_.canvas.ShowDirty();
    Xbuf = x;
    Ybuf = y;
}

void ElementDragTool::WMLButtonUp(int x, int y) {
    HReal dX, dY;
    SceneStep(x, y, dX, dY);
    if (!ButtonDown) return;
    ButtonDown = false;
    host_.canvas.H_ReleaseDC();
    if (Regim == PRegim::Ray) {
        if (x == XBeg && y == YBeg) return;
        host_.canvas.DrawPlainLine(XBeg, YBeg, x, y);
        HReal begX, begY, endX, endY;
        host_.canvas.View().ToScene(XBeg, YBeg, begX, begY);
        host_.canvas.View().ToScene(x, y, endX, endY);
        // A step like any other change of the bundle, so that it can be taken back.
        PRayParm work = host_.doc.Bundle();
        work.XBegRay = begX;
        work.YBegRay = begY;
        work.AlRay = GetAngle(begX, begY, endX, endY);
        host_.changeBundle(work);
        host_.launcher.Launch();
        return;
    }
    host_.doc.DragBy(NumMove, dX, dY);
    // Live, the rays of the last frame stay on while the panel is open or the next trace runs.
    if (host_.launcher.LiveTracing())
        host_.launcher.RepaintKeepingRays();
    else
        host_.launcher.RepaintPlain();
    EndElementDrag();
    if (x == XBeg || y == YBeg) host_.openPanel(NumMove);
}

void ElementDragTool::SceneStep(int x, int y, HReal& dX, HReal& dY) const {
    const ViewTransform& view = host_.canvas.View();
    HReal fromX, fromY, toX, toY;
    view.ToScene(Xbuf, Ybuf, fromX, fromY);
    view.ToScene(x, y, toX, toY);
    dX = toX - fromX;
    dY = toY - fromY;
}

void ElementDragTool::EndElementDrag() { host_.endDrag(host_.doc.EndDrag()); }

void ElementDragTool::Abandon() {
    if (!ButtonDown) return;
    ButtonDown = false;
    host_.canvas.H_ReleaseDC();
    if (Regim == PRegim::MouseMove) {
        host_.launcher.RepaintPlain();
        EndElementDrag();
    }
}

void ElementDragTool::WMRButtonDown() {
    if (ButtonDown) {
        if (Regim == PRegim::MouseMove) {
            host_.doc.TurnBy(NumMove, 15, !host_.launcher.LiveTracing());
            host_.sceneChanged();
            host_.liveFrame(NumMove);
            host_.canvas.ShowDirty();
        }
        return;
    }
    host_.createElement();
}
