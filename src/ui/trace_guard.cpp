// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/trace_guard.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {
TraceGuard* current = nullptr;
}

TraceGuard::TraceGuard() {
    current = this;
    qApp->installEventFilter(this);
}

TraceGuard::~TraceGuard() {
    if (current == this) LiftAll();
}

bool TraceGuard::Active() { return current != nullptr; }

void TraceGuard::LiftAll() {
    if (!current) return;
    qApp->removeEventFilter(current);
    current = nullptr;
}

void TraceGuard::Wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    waiting_ = &loop;
    loop.exec();
    waiting_ = nullptr;
}

bool TraceGuard::CloseRequested(const QWidget* window) const {
    for (const QPointer<QObject>& asked : closeAsked_)
        if (asked && (asked == window || asked == window->windowHandle())) return true;
    return false;
}

bool TraceGuard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                stop_ = true;
                if (waiting_) waiting_->quit();
            }
            return true;
        case QEvent::ShortcutOverride:
            // Accepted, so that no menu mnemonic or shortcut fires; the key itself is eaten above.
            event->accept();
            return true;
        case QEvent::Shortcut:
            return true;
        case QEvent::Close:
            closeAsked_.emplace_back(watched);
            event->ignore();
            return true;
        default:
            return event->isInputEvent();
    }
}
