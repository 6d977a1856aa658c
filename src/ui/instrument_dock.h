// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the instruments that are docks ("Инспектор луча", "Фокус пучка") do alike when they are
// attached: the dock stands on the right of the window (see DockOnTheRight), its toggle is the
// item of "Вид" with the window's caption, and what it read goes with the rays it read.

#include <QString>
#include <functional>

class QAction;
class QDockWidget;
struct InstrumentContext;

// `width` gives the dock's width the first time it shows; `forget` is called whenever the rays
// the canvas showed go. The toggle is returned.
QAction* AttachInstrumentDock(const InstrumentContext& context, QDockWidget& dock,
                              const QString& caption, std::function<int()> width,
                              std::function<void()> forget);
