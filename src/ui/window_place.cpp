// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_place.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>
#include <algorithm>

void SetNormalPlace(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    QSize size = room.size() * 2 / 3;
    // Never so narrow that the menu bar folds its last menus away, as far as the screen allows.
    if (const auto* main = qobject_cast<const QMainWindow*>(&window); main && main->menuBar())
        size.setWidth(
            std::min(room.width(), std::max(size.width(), main->menuBar()->sizeHint().width())));
    QRect place(QPoint(0, 0), size);
    place.moveCenter(room.center());
    window.setGeometry(place);
}
