// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window's settings remember of the window itself: its size and place, where its
// docks stand and which are open, and every checkable item of "Вид" that has a name. Restored
// once when the window is built, saved when it closes.

class QMainWindow;
class QMenu;

// True when a size and place were remembered (and are the window's now).
bool RestoreWindowState(QMainWindow& window, QMenu& view);
void SaveWindowState(const QMainWindow& window, const QMenu& view);

// The property a dock carries once it has its width: a remembered one, or its first.
inline constexpr char kDockSizedProperty[] = "lumoDockSized";
