#include "ui/fatal_error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include "foundation/fatal_error.h"
#include "ui/trace_guard.h"

void ShowFatalErrorBox(const std::string& message) {
    // The box must be answerable even when the error came in the middle of a trace or a drag.
    TraceGuard::LiftAll();
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Ошибка"), QString::fromStdString(message),
                    QMessageBox::Ok | QMessageBox::Cancel);
    box.exec();
}

void InstallFatalErrorBox() { SetFatalErrorHandler(ShowFatalErrorBox, 0); }
