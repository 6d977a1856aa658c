#include "ui/trace_guard.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>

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

bool TraceGuard::eventFilter(QObject*, QEvent* event) {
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
            event->ignore();
            return true;
        default:
            return event->isInputEvent();
    }
}
