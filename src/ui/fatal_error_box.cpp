// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fatal_error_box.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QThread>
#include <QWidget>
#include <cstdlib>

#include "foundation/fatal_error.h"
#include "ui/core_texts.h"
#include "ui/trace_guard.h"

namespace {

// Where this file's texts are found among the translations.
struct FatalErrorBox {
    Q_DECLARE_TR_FUNCTIONS(FatalErrorBox)
};

}  // namespace

void ShowFatalErrorBox(const std::string& message) {
    // Raised on a thread of a trace: the box opens on the window's thread, which ends the
    // program once it is answered; this thread waits for it and never goes on.
    if (QThread::currentThread() != qApp->thread()) {
        QMetaObject::invokeMethod(
            qApp,
            [&message] {
                ShowFatalErrorBox(message);
                std::exit(FatalErrorExitCode());
            },
            Qt::BlockingQueuedConnection);
        return;
    }
    // The box must be answerable even when the error came in the middle of a trace or a drag.
    TraceGuard::LiftAll();
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    QMessageBox box(QMessageBox::NoIcon, FatalErrorBox::tr("Ошибка"), CoreText(message),
                    QMessageBox::Ok | QMessageBox::Cancel);
    box.exec();
}

void InstallFatalErrorBox() { SetFatalErrorHandler(ShowFatalErrorBox, 0); }
