// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lens (two spherical surfaces joined by absorbing edges) and the spherical mirror
// (a lens shell with two reflecting faces), built along the local x axis.

#include "scene/group.h"

// What may be wrong with a lens that is still built and traced as it is drawn.
struct LensFlaws {
    bool surfacesCross = false;    // the second surface lies before the first within the diameter
    bool widerThanSphere = false;  // the clear diameter exceeds the diameter of a surface's sphere
};
LensFlaws FlawsOf(const PLensBuf& d);

class TLens : public TGroup {
public:
    using Record = PLensBuf;  // what it is built from, and what its dialog edits
    // Radii 200 and -150, 70 apart, clear diameter 200, glass 2, both surfaces refracting.
    static PLensBuf DefaultRecord();

    TLens(PLumo M, const PLensBuf& cData, const PCoord& cCoord);
    // An empty lens to be filled from the scene file (see TGroup::Load).
    explicit TLens(PLumo M);

    const PLensBuf& Parameters() const { return Data; }

    void ReadComp(TextFile& F) override;
    void WriteComp(TextFile& F) override;
    void InitSlave() override;

    PLensBuf Data;
};

class TSferMirror : public TLens {
public:
    using Record = PHSferMirror;
    // Radius 100, angular field 90.
    static PHSferMirror DefaultRecord() { return PHSferMirror{100, 90}; }

    TSferMirror(PLumo M, HReal cRad, HReal cAl, const PCoord& cCoord);
    TSferMirror(PLumo M, const PHSferMirror& cData, const PCoord& cCoord)
        : TSferMirror(M, cData.Rad, cData.Al, cCoord) {}
    explicit TSferMirror(PLumo M);

    PHSferMirror Parameters() const { return PHSferMirror{Rad, Al}; }

    void ReadComp(TextFile& F) override;
    void WriteComp(TextFile& F) override;
    void InitSlave() override;

    HReal Rad = 0;
    HReal Al = 0;
};
