// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Запуск луча" in the window, as the menu gives it, and its trace to the end: the launch runs
// on a thread of its own while the window's events go on.

#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>

#include "ui/commands.h"
#include "ui/main_window.h"

inline void LaunchToEnd(TWin& win) {
    win.Command(cm_Ray)->trigger();
    while (win.Launcher().Tracing()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
}
