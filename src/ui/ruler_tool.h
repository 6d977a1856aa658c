// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ruler and protractor of "Вид → Линейка": a left drag measures a segment in scene
// coordinates, its length in scene units and its direction in degrees counted as GetAngle
// counts (from +x towards +y, clockwise on the screen). A second drag from the start of the
// last segment measures the angle between the two. A click without a drag clears them.

#include <QCoreApplication>
#include <QPointF>
#include <QString>
#include <functional>
#include <optional>

#include "foundation/records.h"

class QPainter;

struct RulerPoint {
    HReal x = 0, y = 0;
};

struct RulerSegment {
    RulerPoint from, to;
    HReal Length() const;
    HReal Direction() const;
    bool Empty() const { return from.x == to.x && from.y == to.y; }
};

class RulerTool {
    Q_DECLARE_TR_FUNCTIONS(RulerTool)

public:
    // A left press at `at`. `onLastStart`: it is within reach of the last segment's start,
    // so the new segment starts exactly there and the last one becomes the base of an angle.
    void Press(RulerPoint at, bool onLastStart);
    void Move(RulerPoint at);
    void Release(RulerPoint at);
    void Clear();

    bool Dragging() const { return dragging_; }
    // The segment being measured, or the last one measured.
    const std::optional<RulerSegment>& Current() const { return current_; }
    // The segment the current one makes an angle with.
    const std::optional<RulerSegment>& Base() const { return base_; }
    // The angle between the base and the current segment, 0 to 180 degrees; none without both.
    std::optional<HReal> AngleBetween() const;

    // "Длина: …   Направление: …°", with "   Угол: …°" when there is an angle; the length
    // with `decimals` decimals. Empty without a segment.
    QString Reading(int decimals) const;

    // Draws the segments, the arc of the angle and the reading beside the current end, with
    // `toPixel` turning scene points into canvas pixels.
    void Paint(QPainter& p, const std::function<QPointF(RulerPoint)>& toPixel, int decimals) const;

private:
    bool dragging_ = false;
    std::optional<RulerSegment> current_;
    std::optional<RulerSegment> base_;
};
