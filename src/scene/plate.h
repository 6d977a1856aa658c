// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The quadrilateral plate: a body of one glass bounded by four straight sides.

#include "scene/group.h"
#include "scene/outline.h"

// How the four corners, in their order, bound a plate.
PlateShape ShapeOf(const P4Angle& d);

class TPlate : public TGroup {
public:
    using Record = P4Angle;  // what it is built from, and what its dialog edits
    // The 200 by 50 rectangle of glass 2, every side refracting.
    static P4Angle DefaultRecord();

    TPlate(PLumo M, const P4Angle& cD, const PCoord& cCoord);
    explicit TPlate(PLumo M);

    const P4Angle& Parameters() const { return Da; }

    void ReadComp(TextFile& F) override;
    void WriteComp(TextFile& F) override;
    void InitSlave() override;

    P4Angle Da;
};
