// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps the scene still while a bundle is traced: the application takes no input and no
// window closes, except that Escape asks the trace to stop.

#include <QObject>
#include <QPointer>
#include <vector>

class QEventLoop;
class QWidget;

class TraceGuard : public QObject {
public:
    TraceGuard();
    ~TraceGuard() override;
    TraceGuard(const TraceGuard&) = delete;
    TraceGuard& operator=(const TraceGuard&) = delete;

    bool StopRequested() const { return stop_; }
    // Whether closing `window` was asked for while the guard held it open; the close is the
    // caller's to make once the trace is over.
    bool CloseRequested(const QWidget* window) const;
    // Handles events for `ms` milliseconds, or until Escape.
    void Wait(int ms);

    // True while some trace holds the input.
    static bool Active();
    // Gives the input back at once (a fatal error must be answerable).
    static void LiftAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool stop_ = false;
    // Whatever a close was aimed at: the widget itself, or its window on the screen.
    std::vector<QPointer<QObject>> closeAsked_;
    QEventLoop* waiting_ = nullptr;
};
