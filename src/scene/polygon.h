// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The glass polygon: a body of one glass bounded by 3 to 32 straight sides, each refracting,
// reflecting or absorbing as a plate's side does.

#include <cstdint>

#include "scene/group.h"
#include "scene/outline.h"

inline constexpr PDeter det_Polygon = 9;

// Its corners in their order, each with the type of the side to the next, and its glass.
struct PPolygon {
    POutline Corners;
    std::int16_t Ind = 0;
};

class TPolygon : public TGroup {
public:
    using Record = PPolygon;  // what it is built from, and what its dialog edits
    static constexpr int MinCorners = 3;
    static constexpr int MaxCorners = 32;
    // A regular pentagon of glass 2 with sides about 100 long, every side refracting.
    static PPolygon DefaultRecord();

    TPolygon(PLumo M, const PPolygon& cData, const PCoord& cCoord);
    explicit TPolygon(PLumo M);

    const PPolygon& Parameters() const { return Data; }

    // A record out of range (fewer than 3 or more than 32 corners, a side type outside 1 to
    // 3) is a damaged one: F's error is set and the reading stops there.
    void ReadComp(TextFile& F) override;
    void WriteComp(TextFile& F) override;
    void InitSlave() override;

    PPolygon Data;
};
