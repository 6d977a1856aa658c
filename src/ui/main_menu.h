// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builds a menu bar from a menu resource: drop-down entries and commands on the bar itself,
// every command an action that carries its command number.

#include <QList>
#include <QString>

class QAction;
class QMenuBar;

// The property of every menu action that holds its command number.
inline constexpr char kCommandProperty[] = "lumoCommand";

// Fills `bar` from the menu called `name` in the resource file `path`. Returns the actions of
// every command in menu order; empty when the resource is missing or is not that menu.
QList<QAction*> LoadMenu(QMenuBar* bar, const QString& path, const QString& name);

int CommandOf(const QAction* action);
