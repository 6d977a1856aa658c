// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A component that is a straight segment rather than a body: a flat mirror, a stop, an aperture,
// a screen. It lies along its local y axis, centred on its origin, so that at angle 0 it
// stands across a ray running along x, as a lens does. It holds no glass a ray could be in.

#include "scene/group.h"

// A segment's length must be a positive real.
bool IsSegmentLength(HReal length);

class TSegment : public TGroup {
public:
    using TGroup::TGroup;

    // A segment encloses nothing: it is picked within kPickReach of its line, end to end.
    bool MouseInt(HReal cX, HReal cY, int& Num) override;
    // The surfaces, then the marks that tell the kind on the canvas; no ray meets the marks.
    void Draw_Main(ColorType Color, StyleType Style, ThikType ThikNess) override;
    void Draw() override;
    void Draw_Hide() override;
    void Draw_Punktir() override;
    // Whatever its surfaces do, a segment is no medium a ray could be in.
    bool IsMedium() const override { return false; }

    // Scene units on either side of the line within which a click picks the segment.
    static constexpr HReal kPickReach = 4;

protected:
    // The full length, end to end.
    virtual HReal Length() const = 0;
    // The kind's marks, in the local frame.
    virtual void DrawMarks(ColorType Color, StyleType Style, ThikType ThikNess) {
        (void)Color, (void)Style, (void)ThikNess;
    }
    // Inserts the piece of the line from y = from to y = to, running towards +y, so that its
    // normal points to -x: the front is the side a ray along +x comes from.
    void InsertPiece(HReal from, HReal to, PTypeElement type, PTypeElement backType = 0);
    // Hatches the piece from y = from to y = to on one side (+1 the back, -1 the front) with
    // `intervals` + 1 short slanting ticks, the mark of a side that absorbs.
    void Hatch(HReal from, HReal to, int intervals, int side, ColorType Color, StyleType Style,
               ThikType ThikNess);
};
