// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's docks ("Инспектор луча", "Фокус пучка") first open floating over the window's
// right edge: docked, they would narrow the canvas, and a canvas that changes its size is
// repainted without the rays they read. Dragged into the window they dock as any other.

class QDockWidget;
class QMainWindow;

enum class DockCorner { TopRight, BottomRight };

// `dock` floats; the first time it shows it takes `width` × `height` pixels at `corner` of
// `window`, inside it (two docks at two corners do not cover each other).
void FloatOverRightEdge(QDockWidget& dock, QMainWindow& window, DockCorner corner, int width,
                        int height);
