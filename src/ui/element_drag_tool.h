// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The canvas's own meaning of the mouse, the tool that takes every left press no other tool
// took: drag an element (a right click turns it by 15 degrees), click an element for its
// panel, drag across empty space to launch the bundle, right click elsewhere to create.
// Every handler takes canvas pixels and turns them into scene coordinates first, through the
// window's view; pixels are kept only for what is drawn in pixels (the trail) and for the
// test of a click on the same row or column.

#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>

#include "foundation/records.h"
#include "ui/canvas_tool.h"

class LaunchController;
class LumoCanvas;
class SceneDocument;
struct DragPlacement;

class ElementDragTool : public CanvasTool {
public:
    // What a gesture asks of the window.
    struct Host {
        SceneDocument& doc;
        LumoCanvas& canvas;
        LaunchController& launcher;
        // An element drag is one step of the history: it opens with its text, and closes
        // with the placement the drag made.
        std::function<void(const QString&)> beginAction;
        std::function<void(const DragPlacement&)> endDrag;
        // A ray drag's bundle, one step of the history.
        std::function<void(const PRayParm&)> changeBundle;
        std::function<void()> sceneChanged;
        // The frame of a drag with live tracing, the dragged element dashed.
        std::function<void(int dragged)> liveFrame;
        // "Параметры Элемента" of element `index`; the choice of a new element.
        std::function<void(int index)> openPanel;
        std::function<void()> createElement;
    };

    explicit ElementDragTool(Host host) : host_(std::move(host)) {}

    bool Press(int x, int y) override {
        WMLButtonDown(x, y);
        return true;
    }
    void Move(int x, int y) override { WMMouseMove(x, y); }
    void Release(int x, int y) override { WMLButtonUp(x, y); }
    void RightPress() override { WMRButtonDown(); }
    bool Holding() const override { return ButtonDown; }

    void WMLButtonDown(int x, int y);
    void WMMouseMove(int x, int y);
    void WMLButtonUp(int x, int y);
    void WMRButtonDown();
    // Ends a drag whose release will not come (a menu took the mouse): its hold is given
    // back, and an element drag ends as its release would, without the panel.
    void Abandon();

    enum class PRegim : std::uint8_t { Ray = 0, MouseMove = 1 };
    bool DragInProgress() const { return Holding(); }
    PRegim DragKind() const { return Regim; }
    QPoint DragFrom() const { return {XBeg, YBeg}; }
    int DraggedElement() const { return NumMove; }

private:
    // The scene's step from the last pixel of the drag (Xbuf, Ybuf) to the pixel (x, y).
    void SceneStep(int x, int y, HReal& dX, HReal& dY) const;
    // An element drag ends: the element's move, with its turns, is one step.
    void EndElementDrag();

    Host host_;
    bool ButtonDown = false;
    PRegim Regim = PRegim::Ray;
    int XBeg = 0, YBeg = 0;
    int Xbuf = 0, Ybuf = 0;
    int NumMove = 0;
};
