// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps the scene still while a bundle is traced: the application takes no input and no
// window closes; Escape, or closing the traced window, asks the trace to stop.

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QWidget;

class TraceGuard : public QObject {
public:
    // `stop` is called for Escape and for a close of `window` (on the thread of the window).
    TraceGuard(const QWidget* window, std::function<void()> stop);
    ~TraceGuard() override;
    TraceGuard(const TraceGuard&) = delete;
    TraceGuard& operator=(const TraceGuard&) = delete;

    // Whether closing the window was asked for while the guard held it open; the close is the
    // caller's to make once the trace is over.
    bool CloseRequested() const;

    // True while some trace holds the input.
    static bool Active();
    // Gives the input back at once (a fatal error must be answerable).
    static void LiftAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool AimsAtWindow(const QObject* watched) const;

    QPointer<const QWidget> window_;
    std::function<void()> stop_;
    bool closeAsked_ = false;
};
