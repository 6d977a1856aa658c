// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The instruments of the main window, attached in the order their marks are painted: the
// inspected ray ("Инспектор луча"), the foci ("Фокус пучка"), the mark of the element chosen
// in the list, the ruler ("Линейка"); and their marks painted over the canvas, none when none
// of them marks.

#include <QPointF>
#include <functional>
#include <memory>
#include <vector>

class ElementHighlight;
class FocusDock;
class ImageDock;
class Instrument;
class LaunchController;
class LumoCanvas;
class QMainWindow;
class QMenu;
class RayInspectorDock;
class RulerInstrument;
class SceneDocument;
class ScreenDock;

class WindowInstruments {
public:
    // The docks and the ruler belong to `window`; `toPixel` turns a scene point into a canvas
    // pixel at the canvas's view.
    WindowInstruments(QMainWindow& window, QMenu& viewMenu, SceneDocument& doc,
                      LaunchController& launcher, LumoCanvas& canvas,
                      std::function<QPointF(QPointF)> toPixel);
    ~WindowInstruments();
    WindowInstruments(const WindowInstruments&) = delete;
    WindowInstruments& operator=(const WindowInstruments&) = delete;

    RayInspectorDock& RayInspector() const { return *rayInspector_; }
    FocusDock& Focus() const { return *focusDock_; }
    ImageDock& Image() const { return *imageDock_; }
    ScreenDock& Screens() const { return *screenDock_; }
    ElementHighlight& Highlight() const { return *highlight_; }
    RulerInstrument& Ruler() const { return *ruler_; }

private:
    void ShowMarks();

    LumoCanvas& canvas_;
    std::function<QPointF(QPointF)> toPixel_;
    RayInspectorDock* rayInspector_ = nullptr;
    FocusDock* focusDock_ = nullptr;
    ImageDock* imageDock_ = nullptr;
    ScreenDock* screenDock_ = nullptr;
    std::unique_ptr<ElementHighlight> highlight_;
    RulerInstrument* ruler_ = nullptr;
    std::vector<Instrument*> attached_;
};
