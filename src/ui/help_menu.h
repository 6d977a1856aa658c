// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The menu "Справка", last on the bar: "Руководство" opens the user's manual in the window's
// language in a window of its own, "О программе" tells the version, the licence and Qt's
// version.

#include <QString>

class QMainWindow;
class QTextBrowser;
class QWidget;

// Adds the menu at the end of the window's menu bar.
void AddHelpMenu(QMainWindow* window);

// The first page of the manual in the window's language: beside the program's prefix
// (PREFIX/share/doc/lumo/manual, wherever it was installed), or else where the build would
// install it. Empty when neither holds it.
QString ManualPage();

// Shows the manual page `page` in the window of the manual, opening it when it is not open;
// it stays open beside the main window. A missing page is told in a message box.
QTextBrowser* ShowManual(QWidget* parent, const QString& page);

// The text of "О программе".
QString AboutText();
