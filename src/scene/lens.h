#pragma once
// The lens (two spherical surfaces joined by absorbing edges) and the spherical mirror
// (a lens shell with two reflecting faces), built along the local x axis.

#include "scene/group.h"

class TLens : public TGroup {
public:
    TLens(PLumo M, const PLensBuf& cData, const PCoord& cCoord);
    // An empty lens to be filled from the scene file (see TGroup::Load).
    explicit TLens(PLumo M);

    void ReadComp(TextFile& F) override;
    void WriteComp(TextFile& F) override;
    void InitSlave() override;

    PLensBuf Data;
};

class TSferMirror : public TLens {
public:
    TSferMirror(PLumo M, HReal cRad, HReal cAl, const PCoord& cCoord);
    explicit TSferMirror(PLumo M);

    void ReadComp(TextFile& F) override;
    void WriteComp(TextFile& F) override;
    void InitSlave() override;

    HReal Rad = 0;
    HReal Al = 0;
};
