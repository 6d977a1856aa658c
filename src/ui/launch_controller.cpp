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
#include "ui/launch_thread.h"
#include "ui/trace_guard.h"

namespace {

// A frame of a drag traces for at most this long; the rest of a bundle too large for it is
// traced, with its progress and Escape, once the button is released.
constexpr qint64 kDragFrameBudgetMs = 500;

}  // namespace

LaunchController::LaunchController(SceneDocument& doc, LumoCanvas& canvas, QWidget& window,
                                   std::function<bool()> busy)
    : QObject(&window), doc_(doc), canvas_(canvas), window_(&window), busy_(std::move(busy)) {
    // Whatever changes the scheme, by whatever way it came, waits for the trace that reads it.
    doc_.SetBeforeChange([this] { Halt(); });
}

LaunchController::~LaunchController() { Abandon(); }

void LaunchController::Abandon() {
    thread_.reset();
    guard_.reset();
}

void LaunchController::Halt() {
    if (!thread_) return;
    thread_->Stop();
    Finished();
}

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
    launched_ = rp;
    const SceneLight light(launched_, doc_.Optics());
    tracing_ = true;
    emit traceBegan(static_cast<int>(light.RayCount()));
    guard_ = std::make_unique<TraceGuard>(window_, [this] {
        if (thread_) thread_->Stop();
    });
    // What was read from the rays before goes with them.
    emit raysGone();
    // The elements are drawn here, where the scene is drawn; the rays on the launch's thread,
    // onto a picture of the canvas as it stands then.
    canvas_.H_GetDC();
    SceneRenderer(doc_.Optics(), canvas_, canvas_.View()).DrawElements();
    canvas_.H_ReleaseDC();
    // Told on the launch's thread, done on the window's: the thread ends before this does.
    // A launch halted before its news arrive is not taken for the one running then.
    const std::uint64_t number = ++launchNumber_;
    auto onWindow = [this, number](void (LaunchController::*slot)()) {
        return [this, slot, number] {
            QMetaObject::invokeMethod(
                this,
                [this, slot, number] {
                    if (number == launchNumber_) (this->*slot)();
                },
                Qt::QueuedConnection);
        };
    };
    const QImage& picture = canvas_.Image();
    traceSize_ = picture.size();
    thread_ =
        std::make_unique<LaunchThread>(doc_.Optics(), light, canvas_.View(), picture, lastBundle_,
                                       LaunchThread::Told{onWindow(&LaunchController::ShowFrame),
                                                          onWindow(&LaunchController::Finished)});
}

void LaunchController::ShowFrame() {
    if (!thread_) return;
    LaunchThread::Frame frame;
    canvas_.ShowCopied([&](QImage& image) {
        frame = thread_->TakeFrame(image);
        return frame.area;
    });
    emit traceProgress(frame.done, guard_ && guard_->CloseRequested());
}

void LaunchController::Finished() {
    if (!thread_) return;
    // Its last rays are in the frame once it has ended.
    thread_->Join();
    canvas_.ShowCopied([this](QImage& image) { return thread_->TakeFrame(image).area; });
    thread_.reset();
    const bool closeAsked = guard_ && guard_->CloseRequested();
    guard_.reset();
    const PRayParm& rp = launched_;
    // A bundle far smaller than the one before leaves that one's memory free.
    lastBundle_.Trim();
    raysShown_ = true;
    tracing_ = false;
    // What the kept paths went through, so that they are drawn again while it stays so.
    launch_.Launched(doc_.Revision(), rp);
    liveCut_ = false;
    // The canvas changed its size meanwhile: its new picture has the scene without the rays.
    if (canvas_.Image().size() != traceSize_) RepaintKeepingRays();
    emit raysTraced();
    emit traceEnded();
    // A close asked for during the trace, which stopped it, is made now, with its save
    // question.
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
