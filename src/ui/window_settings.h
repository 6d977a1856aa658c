// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's remembered settings: what the user chose in "Вид", where the docks stand, the
// window's size, the last folder of each file dialog and the recent files. They live in the
// user's settings of the program, never in a scene or ray file.

#include <QSettings>
#include <QString>
#include <memory>

// The program's settings store (the user's own; a test points QSettings elsewhere first).
std::unique_ptr<QSettings> OpenWindowSettings();

// The folder the file dialog of `kind` ("scene", "bundle", "picture") opened last; empty when
// none was chosen yet or it is gone.
QString LastFolder(const QString& kind);
// The folder of `chosenPath` is the one the dialog of `kind` opens next time.
void RememberFolder(const QString& kind, const QString& chosenPath);
