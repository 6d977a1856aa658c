// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_state.h"

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <QMenu>

#include "ui/window_settings.h"

namespace {

const QString kGeometry = QStringLiteral("window/geometry");
const QString kDocks = QStringLiteral("window/docks");
const QString kView = QStringLiteral("view/");

// The items remembered: checkable and named (the docks' items follow their docks).
bool Remembered(const QAction* item) {
    return item->isCheckable() && !item->objectName().isEmpty();
}

}  // namespace

bool RestoreWindowState(QMainWindow& window, QMenu& view) {
    const auto settings = OpenWindowSettings();
    if (window.restoreState(settings->value(kDocks).toByteArray()))
        for (QDockWidget* dock : window.findChildren<QDockWidget*>())
            dock->setProperty(kDockSizedProperty, true);
    for (QAction* item : view.actions()) {
        if (!Remembered(item)) continue;
        const QVariant checked = settings->value(kView + item->objectName());
        if (checked.isValid()) item->setChecked(checked.toBool());
    }
    const QByteArray geometry = settings->value(kGeometry).toByteArray();
    return !geometry.isEmpty() && window.restoreGeometry(geometry);
}

void SaveWindowState(const QMainWindow& window, const QMenu& view) {
    const auto settings = OpenWindowSettings();
    settings->setValue(kGeometry, window.saveGeometry());
    settings->setValue(kDocks, window.saveState());
    for (const QAction* item : view.actions())
        if (Remembered(item)) settings->setValue(kView + item->objectName(), item->isChecked());
}
