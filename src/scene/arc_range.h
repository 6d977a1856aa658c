// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a point of a circle lies on an arc: its direction from the centre, as GetAngle gives
// it, lies between the arc's two end angles by Compare. GetAngle takes an arctangent of the
// slope By/Bx; the arctangent only grows with the slope, so within each half plane (Bx > 0,
// Bx < 0) the slopes of the two ends bound the slopes of the points on the arc. A slope well
// inside those bounds, or well outside, decides without the arctangent; only a point within a
// hair of an end (or of the vertical) is decided by GetAngle itself.

#include "foundation/geometry.h"
#include "foundation/records.h"

class ArcRange {
public:
    ArcRange(HReal AlBeg, HReal AlEnd);

    // Exactly Compare(GetAngle(Xc, Yc, x, y), AlBeg, AlEnd), bit for bit the same answer.
    // Inline: every arc test asks it for each root, and a call hands its reals over in memory.
    bool Holds(HReal Xc, HReal Yc, HReal x, HReal y) const {
        const HReal Bx = x - Xc, By = y - Yc;
        // On the axes GetAngle answers without the arctangent.
        if (banded_ && !Eq(By, 0) && !Eq(Bx, 0)) {
            const HReal slope = By / Bx;  // the slope GetAngle takes; NaN falls through
            const SlopeBand& b = Bx > 0 ? right_ : left_;
            if (slope >= b.acceptFrom && slope <= b.acceptTo) return true;
            if (slope < b.refuseBelow || slope > b.refuseAbove) return false;
        }
        return NearAnEnd(Xc, Yc, x, y);
    }

private:
    // Slopes of one half plane: at least acceptFrom and at most acceptTo lie surely on the
    // arc; below refuseBelow or above refuseAbove surely not. NaN bounds decide nothing.
    struct SlopeBand {
        HReal acceptFrom, acceptTo, refuseBelow, refuseAbove;
    };
    static SlopeBand BandOf(HReal lo, HReal hi, HReal base);
    // The answer by GetAngle itself.
    bool NearAnEnd(HReal Xc, HReal Yc, HReal x, HReal y) const;

    HReal beg_, end_;
    bool banded_;
    SlopeBand right_{}, left_{};  // Bx > 0: angles -90..90; Bx < 0: angles 90..270
};
