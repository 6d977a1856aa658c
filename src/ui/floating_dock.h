#pragma once
// The teacher's docks ("Инспектор луча", "Фокус пучка") first open floating over the window's
// right edge: docked, they would narrow the canvas, and a canvas that changes its size is
// repainted without the rays they read. Dragged into the window they dock as any other.

class QDockWidget;
class QMainWindow;

// `dock` floats; the first time it shows it takes `width` × `height` pixels at the top right
// of `window`, inside it.
void FloatOverRightEdge(QDockWidget& dock, QMainWindow& window, int width, int height);
