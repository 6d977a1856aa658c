// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/trace_guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace {
TraceGuard* current = nullptr;
}

TraceGuard::TraceGuard(const QWidget* window, std::function<void()> stop)
    : window_(window), stop_(std::move(stop)) {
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

bool TraceGuard::CloseRequested() const { return closeAsked_; }

bool TraceGuard::AimsAtWindow(const QObject* watched) const {
    // Whatever a close was aimed at: the widget itself, or its window on the screen.
    return window_ && (watched == window_ || watched == window_->windowHandle());
}

bool TraceGuard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && stop_) stop_();
            return true;
        case QEvent::ShortcutOverride:
            // Accepted, so that no menu mnemonic or shortcut fires; the key itself is eaten above.
            event->accept();
            return true;
        case QEvent::Shortcut:
            return true;
        case QEvent::Close:
            // The window closes once the trace, stopped as Escape stops it, is over.
            if (AimsAtWindow(watched)) {
                closeAsked_ = true;
                if (stop_) stop_();
            }
            event->ignore();
            return true;
        default:
            return event->isInputEvent();
    }
}
