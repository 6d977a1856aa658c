// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A tool of the canvas: what a left drag means. The window offers a left press to its tools
// in turn; the first that takes it gets the gesture's moves and its release, and the right
// button while the gesture lasts. The view's gestures (the wheel, panning) are no tool's.

class CanvasTool {
public:
    virtual ~CanvasTool() = default;
    // A left press at canvas pixel (x, y); true when the tool takes the gesture.
    virtual bool Press(int x, int y) = 0;
    virtual void Move(int, int) {}
    virtual void Release(int, int) {}
    // The right button while the tool holds the gesture.
    virtual void RightPress() {}
    // The tool still holds the gesture it took (a drag whose release has not come).
    virtual bool Holding() const = 0;
};
