#pragma once
// Whether a point of a circle lies on an arc: its direction from the centre, as GetAngle gives
// it, lies between the arc's two end angles by Compare. GetAngle takes an arctangent of the
// slope By/Bx; the arctangent only grows with the slope, so within each half plane (Bx > 0,
// Bx < 0) the slopes of the two ends bound the slopes of the points on the arc. A slope well
// inside those bounds, or well outside, decides without the arctangent; only a point within a
// hair of an end (or of the vertical) is decided by GetAngle itself.

#include "foundation/records.h"

class ArcRange {
public:
    ArcRange(HReal AlBeg, HReal AlEnd);

    // Exactly Compare(GetAngle(Xc, Yc, x, y), AlBeg, AlEnd), bit for bit the same answer.
    bool Holds(HReal Xc, HReal Yc, HReal x, HReal y) const;

private:
    // Slopes of one half plane: at least acceptFrom and at most acceptTo lie surely on the
    // arc; below refuseBelow or above refuseAbove surely not. NaN bounds decide nothing.
    struct SlopeBand {
        HReal acceptFrom, acceptTo, refuseBelow, refuseAbove;
    };
    static SlopeBand BandOf(HReal lo, HReal hi, HReal base);

    HReal beg_, end_;
    bool banded_;
    SlopeBand right_{}, left_{};  // Bx > 0: angles -90..90; Bx < 0: angles 90..270
};
