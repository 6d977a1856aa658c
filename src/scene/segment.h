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
    // A short tick from (x1, y1) to (x2, y2), in the local frame.
    void Tick(HReal x1, HReal y1, HReal x2, HReal y2, ColorType Color, StyleType Style,
              ThikType ThikNess) {
        H_Line(x1, y1, x2, y2, Color, Style, ThikNess);
    }
};
