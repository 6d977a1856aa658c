// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/instrument_dock.h"

#include <QAction>
#include <QDockWidget>
#include <QMenu>

#include "ui/instrument.h"
#include "ui/launch_controller.h"
#include "ui/side_dock.h"

QAction* AttachInstrumentDock(const InstrumentContext& context, QDockWidget& dock,
                              const QString& caption, std::function<int()> width,
                              std::function<void()> forget) {
    DockOnTheRight(context.window, dock, std::move(width));
    QAction* show = dock.toggleViewAction();
    show->setText(caption);
    context.viewMenu.addAction(show);
    QObject::connect(&context.launcher, &LaunchController::raysGone, &dock, std::move(forget));
    return show;
}
