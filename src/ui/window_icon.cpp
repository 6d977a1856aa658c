// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

QIcon WindowIcon() {
    QSvgRenderer picture(QStringLiteral(":/icons/lumo.svg"));
    QIcon icon;
    if (!picture.isValid()) return icon;
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        picture.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
