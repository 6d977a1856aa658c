// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The round glass: a disc of one glass, whole or cut by a chord into a segment (a half disc
// for the critical angle, a plano-convex block), in its local frame about its centre.

#include <cstdint>

#include "scene/group.h"

inline constexpr PDeter det_Round = 10;

// The circle's radius; the chord's distance from the centre, along the local x axis: the
// glass is the part of the disc with x at most Chord (0 a half disc, the radius or more the
// whole disc, below 0 less than half); the type of the arc and of the flat face, and the glass.
struct PRoundGlass {
    HReal Rad = 0;
    HReal Chord = 0;
    std::int16_t ArcType = 0;
    std::int16_t FlatType = 0;
    std::int16_t Ind = 0;
};

// Whether the record makes a body of glass: a radius above 0 that can be squared, a chord
// that leaves some of the disc (above minus the radius), surface types 1 to 3.
bool MakesRoundGlass(const PRoundGlass& d);
// The largest radius the arc arithmetic squares without overflow, with room to spare.
inline constexpr HReal MaxRoundRadius = 1e1000L;

class TRoundGlass : public TGroup {
public:
    using Record = PRoundGlass;  // what it is built from, and what its dialog edits
    // A half disc of glass 2 and radius 100, both faces refracting.
    static PRoundGlass DefaultRecord();

    TRoundGlass(PLumo M, const PRoundGlass& cData, const PCoord& cCoord);
    explicit TRoundGlass(PLumo M);

    const PRoundGlass& Parameters() const { return Data; }

    // A record that cannot make a body of glass is a damaged one: F's error is set.
    void ReadComp(TextFile& F) override;
    void WriteComp(TextFile& F) override;
    void InitSlave() override;

    PRoundGlass Data;
};
