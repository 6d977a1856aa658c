#pragma once
// Keeps the scene still while a bundle is traced: the application takes no input and no
// window closes, except that Escape asks the trace to stop.

#include <QObject>

class QEventLoop;

class TraceGuard : public QObject {
public:
    TraceGuard();
    ~TraceGuard() override;
    TraceGuard(const TraceGuard&) = delete;
    TraceGuard& operator=(const TraceGuard&) = delete;

    bool StopRequested() const { return stop_; }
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
    QEventLoop* waiting_ = nullptr;
};
