// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The launches of the bundle and the rays they leave: "Запуск луча" on the canvas, the last
// bundle's kept paths with what they went through, whether the canvas shows them, and, with
// "Вид → Трассировать при перемещении", the bundle traced again in the frames of a drag and
// once the window is free after an edit or an undo. It tells by signals when a trace runs,
// how far it has come, when new rays are on the canvas and when the rays leave it.

#include <QObject>
#include <QPointer>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/records.h"
#include "trace/kept_bundle.h"
#include "ui/launch_record.h"

class LaunchThread;
class LumoCanvas;
class QWidget;
class TraceGuard;
class SceneDocument;

class LaunchController : public QObject {
    Q_OBJECT

public:
    // Traces the bundle of `doc` on `canvas`; `window` is the one whose closing a trace
    // holds back. `busy` tells when the window is in the middle of something a trace must not
    // break into (a drag, a command), which tells it free again through WindowFree; an open
    // dialog or menu is waited for until it closes.
    LaunchController(SceneDocument& doc, LumoCanvas& canvas, QWidget& window,
                     std::function<bool()> busy);
    ~LaunchController() override;

    // "Запуск луча": the bundle traced through the scheme on the canvas, kept as it goes, on a
    // thread of its own; the window goes on meanwhile, taking no input but Escape, which stops
    // it, and a close, which stops it and is made once it is over. traceEnded tells the end.
    void Launch();
    // A launch still running stops, and is waited for, without telling its end (the window
    // goes).
    void Abandon();
    // A launch still running stops and is waited for, and ends as a launch stopped by Escape
    // ends, its rays as far as they went kept; the scheme is about to change.
    void Halt();
    // True while a bundle is being traced.
    bool Tracing() const { return tracing_; }
    // The paths of the last launch, as far as it went, and its bundle as it was launched.
    const KeptBundle& LastBundle() const { return lastBundle_; }
    const PRayParm& Launched() const { return launched_; }
    // There are kept rays to draw again (launched, not cleared since).
    bool Kept() const { return launch_.Shown(); }
    // The kept rays are to be seen: launched, not cleared, and the scheme and the bundle what
    // they were traced through.
    bool RaysCurrent() const;
    // The canvas shows the last bundle's rays: from its launch, or a repaint that drew them
    // again, until the next repaint.
    bool RaysShown() const { return raysShown_; }
    // The kept rays go ("Перерисовка", a whole new scheme).
    void Clear();

    // The canvas repainted with the scene elements only (the repaint of the menu's own
    // commands), or keeping the rays where they are current.
    void RepaintPlain();
    void RepaintKeepingRays();
    // A repaint decides whether the rays are shown again: the client's Paint asks.
    void Repainting();

    // "Трассировать при перемещении".
    void SetLive(bool on);
    // Live tracing is on and there is a last bundle to trace again.
    bool LiveTracing() const;
    // One frame of a drag: the bundle traced again through the scheme as it stands, on the
    // canvas hold the window has opened, for as long as a frame may take; the rest of a
    // bundle too large for it is traced once the window is free.
    void TraceFrame();
    // The last bundle launched again once the window is free, when its rays are not current.
    void ScheduleLive();
    // Something that kept the window busy is over: a live trace waiting for it goes now.
    void WindowFree();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // A launch of `total` rays began; `done` of them are drawn so far.
    void traceBegan(int total);
    void traceProgress(int done, bool closeAsked);
    // A launch is over, and its rays are on the canvas.
    void raysTraced();
    void traceEnded();
    // The rays the canvas showed went from it: whatever was read from them goes too.
    void raysGone();

private:
    void LiveTrace();
    // The launch's thread told of a frame to show, and of its end.
    void ShowFrame();
    void Finished();

    SceneDocument& doc_;
    LumoCanvas& canvas_;
    QPointer<QWidget> window_;
    std::function<bool()> busy_;
    KeptBundle lastBundle_;
    LaunchRecord launch_;
    PRayParm launched_;                     // the bundle of the last launch, as it was launched
    std::unique_ptr<TraceGuard> guard_;     // while a launch runs
    std::unique_ptr<LaunchThread> thread_;  // while a launch runs
    QSize traceSize_;                       // of the canvas when the running launch began
    std::uint64_t launchNumber_ = 0;        // of the last launch begun
    bool tracing_ = false;
    bool raysShown_ = false;
    bool plain_ = false;  // the repaint under way is one of the scene elements only
    bool live_ = false;
    bool livePending_ = false;  // a live trace waits for the window to be free
    bool liveCut_ = false;      // a drag frame traced only part of the bundle
};
