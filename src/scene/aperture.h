// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The aperture: an absorbing segment with an opening of given width at its centre, through
// which rays pass untouched.

#include "scene/segment.h"

inline constexpr PDeter det_Aperture = 6;

struct PAperture {
    HReal Len = 0;      // end to end, blades and opening
    HReal Opening = 0;  // the width of the opening between the blades
};

// Whether the record makes an aperture: a positive length and an opening wider than 0 and
// narrower than the length, so that both blades and the opening have a width.
bool IsAperture(const PAperture& d);

class TAperture : public TSegment {
public:
    using Record = PAperture;
    // 100 long with an opening of 40.
    static PAperture DefaultRecord() { return PAperture{100, 40}; }

    TAperture(PLumo M, const PAperture& cData, const PCoord& cCoord);
    explicit TAperture(PLumo M);

    const PAperture& Parameters() const { return Data; }

    void ReadComp(TextFile& F) override;
    void WriteComp(TextFile& F) override;
    void InitSlave() override;

    PAperture Data;

protected:
    HReal Length() const override { return Data.Len; }
    // Each blade hatched on both sides, the opening left clear.
    void DrawMarks(ColorType Color, StyleType Style, ThikType ThikNess) override;
};
