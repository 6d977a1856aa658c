// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An instrument of the window: something that reads the scheme or its rays (a dock, a mark,
// the ruler) and may mark what it reads over the canvas. The window attaches each once, in
// the order their marks are painted, and paints the marks of all of them in that order.

#include <QPointF>
#include <QRect>
#include <functional>

class LaunchController;
class LumoCanvas;
class QMainWindow;
class QMenu;
class QPainter;
class SceneDocument;

// Where the canvas's marks go: its rectangle, and scene points turned into its pixels.
struct CanvasMapping {
    QRect canvas;
    std::function<QPointF(QPointF)> toPixel;
};

// What an instrument is given when it is attached.
struct InstrumentContext {
    QMainWindow& window;
    QMenu& viewMenu;  // "Вид", where an instrument's item goes
    SceneDocument& doc;
    LaunchController& launcher;
    LumoCanvas& canvas;
    // The marks of an instrument changed: the canvas shows the marks anew.
    std::function<void()> marksChanged;
};

class Instrument {
public:
    virtual ~Instrument() = default;
    // Takes its place in the window: its item in "Вид", its dock, what it follows.
    virtual void Attach(const InstrumentContext& context) = 0;
    // It has a mark over the canvas now.
    virtual bool Marks() const = 0;
    virtual void PaintMarks(QPainter& p, const CanvasMapping& map) const = 0;
};
