// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's docks ("Инспектор луча", "Фокус пучка", "Список элементов") stand docked on the
// right of the canvas, tabbed together, so that none covers the canvas or another; the canvas
// gives up the room they take (its kept rays are drawn again at the new size). Where the user
// moves them afterwards is the window's remembered setting.

#include <functional>

class QAbstractItemView;
class QDockWidget;
class QHeaderView;
class QMainWindow;

// `dock` stands on the right of `window`, hidden. The first time it shows docked it is
// `width()` pixels wide, at most half the window.
void DockOnTheRight(QMainWindow& window, QDockWidget& dock, std::function<int()> width);

// The width that shows every column of `view` (its columns named by `header`) as it is now,
// with the view's frame and scroll bar and a dock's margins.
int ColumnsWidth(const QAbstractItemView& view, const QHeaderView& header);
