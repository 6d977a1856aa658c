// The mouse: drag an element (a right click turns it by 15 degrees), click an element for its
// panel, drag across empty space to launch the bundle, right click elsewhere to create.
// Every handler takes canvas pixels and turns them into scene coordinates first, through the
// window's view; pixels are kept only for what is drawn in pixels (the trail) and for the
// test of a click on the same row or column.

#include "foundation/geometry.h"
#include "persistence/text_file.h"
#include "render/scene_renderer.h"
#include "scene/scene_root.h"
#include "trace/ray_bundle.h"
#include "ui/launch_controller.h"
#include "ui/main_window.h"

void TWin::WMLButtonDown(int x, int y) {
    HReal sceneX, sceneY;
    canvas_->View().ToScene(x, y, sceneX, sceneY);
    // A release that never arrived (the grab was lost) must not leave its hold behind, nor
    // its element's move unrecorded.
    if (ButtonDown) {
        canvas_->H_ReleaseDC();
        if (Regim == PRegim::MouseMove) EndElementDrag();
    }
    ButtonDown = true;
    // Qt grabs the mouse for the canvas from the press to the release.
    canvas_->H_GetDC();
    XBeg = x;
    YBeg = y;
    Xbuf = x;
    Ybuf = y;
    int picked = 0;
    if (App->MouseInt(sceneX, sceneY, picked)) {
        NumMove = picked;
        Regim = PRegim::MouseMove;
        // The whole drag, with its turns, is one step.
        BeginAction(tr("перемещение элемента"));
        doc_->BeginDrag(NumMove);
        doc_->DragBy(NumMove, 0, 0);
        canvas_->ShowDirty();
    } else {
        Regim = PRegim::Ray;
    }
}

void TWin::WMMouseMove(int x, int y) {
    if (!ButtonDown) return;
    HReal dX, dY;
    SceneStep(x, y, dX, dY);
    if (Regim == PRegim::Ray) {
        canvas_->DrawTrail(Xbuf, Ybuf, x, y);
    } else {
        // Live, the frame is drawn anew: the step's own erasing and dashed drawing would only
        // be wiped.
        doc_->DragBy(NumMove, dX, dY, !launcher_->LiveTracing());
        emit SceneChanged();
        LiveDragFrame();
    }
    canvas_->ShowDirty();
    Xbuf = x;
    Ybuf = y;
}

void TWin::WMLButtonUp(int x, int y) {
    HReal dX, dY;
    SceneStep(x, y, dX, dY);
    if (!ButtonDown) return;
    ButtonDown = false;
    canvas_->H_ReleaseDC();
    if (Regim == PRegim::Ray) {
        if (x == XBeg && y == YBeg) return;
        canvas_->DrawPlainLine(XBeg, YBeg, x, y);
        HReal begX, begY, endX, endY;
        canvas_->View().ToScene(XBeg, YBeg, begX, begY);
        canvas_->View().ToScene(x, y, endX, endY);
        // A step like any other change of the bundle, so that it can be taken back.
        PRayParm work = RP;
        work.XBegRay = begX;
        work.YBegRay = begY;
        work.AlRay = GetAngle(begX, begY, endX, endY);
        ChangeBundle(work, tr("изменение параметров пучка"));
        StartRay();
        return;
    }
    doc_->DragBy(NumMove, dX, dY);
    // Live, the rays of the last frame stay on while the panel is open or the next trace runs.
    if (launcher_->LiveTracing())
        launcher_->RepaintKeepingRays();
    else
        ReDrawMenu();
    EndElementDrag();
    if (x == XBeg || y == YBeg) ElementSetup(NumMove);
}

void TWin::SceneStep(int x, int y, HReal& dX, HReal& dY) const {
    const ViewTransform& view = canvas_->View();
    HReal fromX, fromY, toX, toY;
    view.ToScene(Xbuf, Ybuf, fromX, fromY);
    view.ToScene(x, y, toX, toY);
    dX = toX - fromX;
    dY = toY - fromY;
}

void TWin::EndElementDrag() {
    Make<PlaceStep>(doc_->EndDrag());
    EndAction();
}

void TWin::AbandonDrag() {
    if (!ButtonDown) return;
    ButtonDown = false;
    canvas_->H_ReleaseDC();
    if (Regim == PRegim::MouseMove) {
        ReDrawMenu();
        EndElementDrag();
    }
}

void TWin::WMRButtonDown() {
    if (ButtonDown) {
        if (Regim == PRegim::MouseMove) {
            doc_->TurnBy(NumMove, 15, !launcher_->LiveTracing());
            emit SceneChanged();
            LiveDragFrame();
            canvas_->ShowDirty();
        }
        return;
    }
    CreatNewElem();
}

void TWin::LiveDragFrame() {
    if (!launcher_->LiveTracing() || !ButtonDown || Regim != PRegim::MouseMove) return;
    canvas_->Clear();
    PaintGridOn(*canvas_);
    canvas_->H_GetDC();
    // The scene as a repaint draws it, the dragged component dashed as a drag shows it.
    SceneRenderer(*App, *canvas_, canvas_->View()).DrawElements(NumMove);
    launcher_->TraceFrame();
    canvas_->H_ReleaseDC();
    canvas_->ShowDirty();
}
