// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>

namespace {

// The caption in the window's language; the resource holds the Russian one.
QString Caption(const QJsonObject& entry) {
    const QByteArray text = entry.value("text").toString().toUtf8();
    return QCoreApplication::translate("MainMenu", text.constData());
}

QAction* AddCommand(QWidget* owner, const QJsonObject& item) {
    auto* action = new QAction(Caption(item), owner);
    action->setProperty(kCommandProperty, item.value("command").toInt());
    owner->addAction(action);
    return action;
}

}  // namespace

QList<QAction*> LoadMenu(QMenuBar* bar, const QString& path, const QString& name) {
    QList<QAction*> commands;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return commands;
    const QJsonObject menu = QJsonDocument::fromJson(file.readAll()).object();
    if (menu.value("name").toString() != name) return commands;
    for (const QJsonValue& entry : menu.value("bar").toArray()) {
        const QJsonObject e = entry.toObject();
        if (!e.contains("items")) {
            commands.append(AddCommand(bar, e));
            continue;
        }
        QMenu* dropDown = bar->addMenu(Caption(e));
        for (const QJsonValue& item : e.value("items").toArray())
            commands.append(AddCommand(dropDown, item.toObject()));
    }
    return commands;
}

int CommandOf(const QAction* action) { return action->property(kCommandProperty).toInt(); }
