// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The status bar of the main window: where the pointer stands in scene coordinates, what the
// mouse will do there, and while a bundle is traced how far it has come and how to stop it.

#include <QCoreApplication>
#include <QObject>
#include <QPoint>
#include <QString>
#include <optional>

class QLabel;
class QStatusBar;
class TWin;

class StatusLine : public QObject {
    Q_DECLARE_TR_FUNCTIONS(StatusLine)

public:
    StatusLine(TWin& win, QStatusBar& bar);

    // The pointer is over the canvas at this pixel; the drag state is as the window has it now.
    void PointerAt(QPoint pixel);
    // The pointer left the canvas.
    void PointerGone();
    // The scene or the drag changed under a pointer that did not move.
    void Refresh();

    // A bundle of `total` rays is traced; `done` of them are drawn so far.
    void TraceBegan(int total);
    void TraceProgress(int done, bool closeAsked);
    void TraceEnded();

    QString Hint() const;
    QString Pointer() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString HintAt(QPoint pixel) const;

    TWin& win_;
    QLabel* hint_;
    QLabel* pointer_;
    std::optional<QPoint> at_;  // the last pixel of the pointer over the canvas
    bool tracing_ = false;
    int total_ = 0;
};
