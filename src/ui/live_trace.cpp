// Rays that stay and rays that follow: the last bundle's kept paths drawn again when only the
// view changed, and, with "Вид → Трассировать при перемещении", the last bundle traced again
// on every core while a component is dragged or turned and after every edit or undo.

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "scene/scene_root.h"
#include "render/scene_renderer.h"
#include "trace/ray_bundle.h"
#include "ui/main_window.h"

namespace {

// A frame of a drag traces for at most this long; the rest of a bundle too large for it is
// traced, with its progress and Escape, once the button is released.
constexpr qint64 kDragFrameBudgetMs = 500;
// How soon a trace asked for while the window is busy (a dialog open, a drag) is tried again.
constexpr int kRetryMs = 50;

}  // namespace

bool TWin::LiveTracing() const {
    return liveAction_ && liveAction_->isChecked() && launch_.Shown();
}

bool TWin::RaysCurrent() const { return !tracing_ && !liveCut_ && launch_.Current(doc_->Revision(), RP); }

void TWin::RepaintKeepingRays() { canvas_->Repaint(); }

void TWin::LiveDragFrame() {
    if (!LiveTracing() || !ButtonDown || Regim != PRegim::MouseMove) return;
    canvas_->Clear();
    PaintGridOn(*canvas_);
    canvas_->H_GetDC();
    SceneRenderer renderer(*App, *canvas_, canvas_->View());
    // The scene as a repaint draws it, the dragged component dashed as a drag shows it.
    renderer.DrawElements(NumMove);
    QElapsedTimer spent;
    spent.start();
    bool whole = false;
    {
        // Kept by the tracing threads, as a launch keeps them.
        KeptBundle::Filler kept(lastBundle_, RP);
        whole = renderer.TraceAndDraw(RP, 0, [&](RayPath& path) {
            kept.Taken(path);
            return spent.elapsed() < kDragFrameBudgetMs;
        }, nullptr, [&kept](RayPath& path) { kept.Put(path); });
    }
    canvas_->H_ReleaseDC();
    canvas_->ShowDirty();
    raysShown_ = true;
    if (whole)
        launch_.Launched(doc_->Revision(), RP);
    else
        liveCut_ = true;
}

void TWin::ScheduleLiveTrace() {
    if (livePending_ || !LiveTracing()) return;
    livePending_ = true;
    QTimer::singleShot(0, this, &TWin::LiveTrace);
}

void TWin::LiveTrace() {
    livePending_ = false;
    if (!LiveTracing()) return;
    // Traced after the command that changed the scene has ended, never inside it.
    if (tracing_ || ButtonDown || action_ || QApplication::activeModalWidget() ||
        QApplication::activePopupWidget()) {
        livePending_ = true;
        QTimer::singleShot(kRetryMs, this, &TWin::LiveTrace);
        return;
    }
    if (RaysCurrent()) {
        // Traced in the last frame of the drag: they only need showing again.
        RepaintKeepingRays();
        return;
    }
    liveCut_ = false;
    // The rays of the scene as it was go; the launch draws the scene and the new ones.
    ReDrawMenu();
    StartRay();
}
