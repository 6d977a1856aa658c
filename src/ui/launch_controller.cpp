// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/launch_controller.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "render/scene_renderer.h"
#include "scene/scene_document.h"
#include "scene/scene_root.h"
#include "trace/ray_bundle.h"
#include "ui/canvas.h"
#include "ui/trace_guard.h"

namespace {

// The canvas is shown at least this often while a bundle is traced.
constexpr qint64 kShowEveryMs = 30;
// A frame of a drag traces for at most this long; the rest of a bundle too large for it is
// traced, with its progress and Escape, once the button is released.
constexpr qint64 kDragFrameBudgetMs = 500;

// Shows the rays as they come, tells `report` how many are done whenever it shows them, keeps
// their paths and lets Escape stop the bundle.
class WindowProgress : public BundleObserver {
public:
    WindowProgress(LumoCanvas& canvas, TraceGuard& guard, const SceneLight& light,
                   std::function<void(int)> report, KeptBundle& kept)
        : canvas_(canvas),
          guard_(guard),
          delayMs_(light.Bundle().DelayRay),
          report_(std::move(report)),
          kept_(kept, light) {
        shown_.start();
    }

    // Kept by the tracing threads; this thread only counts them.
    bool FollowsRays() const override { return false; }
    void Traced(const RayPath& path) const override { kept_.Put(path); }
    void PathTraced(RayPath& path) override { kept_.Taken(path); }

    bool KeepGoing() override {
        ++done_;
        if (delayMs_ > 0 || TimeToShow()) {
            report_(done_);
            // With a delay every ray is shown as soon as it is traced.
            if (delayMs_ > 0)
                canvas_.ShowDirtyNow();
            else
                canvas_.ShowPaintedNow();
            QCoreApplication::processEvents();
            if (delayMs_ > 0 && !guard_.StopRequested()) guard_.Wait(delayMs_);
            shown_.restart();
        }
        return !guard_.StopRequested();
    }

private:
    // The clock is read every so many rays, as many as about a millisecond takes, so that a
    // fast bundle does not spend its time reading it.
    bool TimeToShow() {
        if (done_ < nextLook_) return false;
        const qint64 now = shown_.elapsed();
        const qint64 since = now - lastLook_;
        lastLook_ = now;
        if (since < 1 && lookEvery_ < kMostBetweenLooks) lookEvery_ *= 2;
        if (since > 4 && lookEvery_ > 1) lookEvery_ /= 2;
        nextLook_ = done_ + lookEvery_;
        if (now < kShowEveryMs) return false;
        lastLook_ = 0;
        return true;
    }

    static constexpr int kMostBetweenLooks = 256;

    LumoCanvas& canvas_;
    TraceGuard& guard_;
    int delayMs_;
    std::function<void(int)> report_;
    KeptBundle::Filler kept_;
    int done_ = 0;
    int nextLook_ = 0, lookEvery_ = 1;
    qint64 lastLook_ = 0;
    QElapsedTimer shown_;
};

}  // namespace

LaunchController::LaunchController(SceneDocument& doc, LumoCanvas& canvas, QWidget& window,
                                   std::function<bool()> busy)
    : QObject(&window), doc_(doc), canvas_(canvas), window_(&window), busy_(std::move(busy)) {}

bool LaunchController::eventFilter(QObject* watched, QEvent* event) {
    // The dialog or menu a live trace waited for has gone: the window is free of it.
    if (event->type() == QEvent::Hide) {
        watched->removeEventFilter(this);
        WindowFree();
    }
    return false;
}

bool LaunchController::RaysCurrent() const {
    return !tracing_ && !liveCut_ && launch_.Current(doc_.Revision(), doc_.Bundle());
}

void LaunchController::Clear() { launch_.Clear(); }

void LaunchController::RepaintPlain() {
    plain_ = true;
    canvas_.Repaint();
    plain_ = false;
}

void LaunchController::RepaintKeepingRays() { canvas_.Repaint(); }

void LaunchController::Repainting() {
    // A repaint shows the last bundle's rays where only the view changed since they were
    // traced; the repaint of the menu's own commands shows the scene elements only.
    raysShown_ = !plain_ && RaysCurrent();
    if (!raysShown_) emit raysGone();
}

void LaunchController::Launch() {
    if (tracing_) return;
    const PRayParm& rp = doc_.Bundle();
    const SceneLight light(rp, doc_.Optics());
    tracing_ = true;
    bool closeAsked = false;
    emit traceBegan(static_cast<int>(light.RayCount()));
    {
        TraceGuard guard;
        // What was read from the rays before goes with them.
        emit raysGone();
        launched_ = rp;
        WindowProgress progress(
            canvas_, guard, light,
            [this, &guard](int done) {
                emit traceProgress(done, window_ && guard.CloseRequested(window_));
            },
            lastBundle_);
        // One hold for the whole bundle: every segment draws on the same open canvas. With a
        // delay the rays are traced one at a time, each shown before the next is traced;
        // otherwise on every core, shown in the same order.
        canvas_.H_GetDC();
        SceneRenderer(doc_.Optics(), canvas_, canvas_.View())
            .Launch(light, &progress, rp.DelayRay > 0 ? 1 : 0);
        canvas_.H_ReleaseDC();
        closeAsked = window_ && guard.CloseRequested(window_);
    }
    // A bundle far smaller than the one before leaves that one's memory free.
    lastBundle_.Trim();
    raysShown_ = true;
    tracing_ = false;
    // What the kept paths went through, so that they are drawn again while it stays so.
    launch_.Launched(doc_.Revision(), rp);
    liveCut_ = false;
    emit raysTraced();
    emit traceEnded();
    // A close asked for during the trace is made now, with its save question, once the
    // command that traced is over.
    if (closeAsked && window_) QTimer::singleShot(0, window_, [w = window_] { w->close(); });
    WindowFree();
}

void LaunchController::SetLive(bool on) {
    live_ = on;
    if (on && !RaysCurrent()) ScheduleLive();
}

bool LaunchController::LiveTracing() const { return live_ && launch_.Shown(); }

void LaunchController::TraceFrame() {
    QElapsedTimer spent;
    spent.start();
    const PRayParm& rp = doc_.Bundle();
    bool whole = false;
    {
        // Kept by the tracing threads, as a launch keeps them.
        const SceneLight light(rp, doc_.Optics());
        KeptBundle::Filler kept(lastBundle_, light);
        whole = SceneRenderer(doc_.Optics(), canvas_, canvas_.View())
                    .TraceAndDraw(
                        light, 0,
                        [&](RayPath& path) {
                            kept.Taken(path);
                            return spent.elapsed() < kDragFrameBudgetMs;
                        },
                        nullptr, [&kept](RayPath& path) { kept.Put(path); });
    }
    raysShown_ = true;
    if (whole)
        launch_.Launched(doc_.Revision(), rp);
    else
        liveCut_ = true;
}

void LaunchController::ScheduleLive() {
    if (livePending_ || !LiveTracing()) return;
    livePending_ = true;
    QTimer::singleShot(0, this, &LaunchController::LiveTrace);
}

void LaunchController::WindowFree() {
    if (livePending_) QTimer::singleShot(0, this, &LaunchController::LiveTrace);
}

void LaunchController::LiveTrace() {
    if (!livePending_) return;
    if (!LiveTracing()) {
        livePending_ = false;
        return;
    }
    // Traced after the command that changed the scene has ended, never inside it: while the
    // window is busy the trace waits to be told it is free.
    if (tracing_ || busy_()) return;
    if (QWidget* open = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                          : QApplication::activeModalWidget()) {
        open->installEventFilter(this);
        return;
    }
    livePending_ = false;
    if (RaysCurrent()) {
        // Traced in the last frame of the drag: they only need showing again.
        RepaintKeepingRays();
        return;
    }
    liveCut_ = false;
    // The rays of the scene as it was go; the launch draws the scene and the new ones.
    RepaintPlain();
    Launch();
}
