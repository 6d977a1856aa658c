#include "ui/window_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void SetNormalPlace(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    QRect place(QPoint(0, 0), room.size() * 2 / 3);
    place.moveCenter(room.center());
    window.setGeometry(place);
}
