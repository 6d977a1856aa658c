// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ideal elements: the thin lens and the curved mirror that turn every ray by their focal
// length alone, exactly at every height, each one ideal surface across its axis. Both are
// placed by their centre, their axis along the local x axis (at angle 0 along the scene's x).

#include "scene/group.h"
#include "scene/ideal_surface.h"

// Their kind codes in the scene file.
inline constexpr PDeter det_IdealMirror = 4;
inline constexpr PDeter det_ThinLens = 8;

// What an ideal element is built from, and what its dialog edits.
struct PIdealBuf {
    HReal F = 0;  // focal length: converging (concave) above 0, diverging (convex) below
    HReal D = 0;  // diameter, above 0
};

class TIdealElement : public TGroup {
public:
    using Record = PIdealBuf;

    const PIdealBuf& Parameters() const { return Data; }

    // Where the ideal optics stands, for constructions that follow the principal rays: the
    // centre and the unit direction of the axis (towards the local +x, the focus of a
    // converging lens on a ray along it, the concave side of a mirror) in the master's frame.
    void Centre(HReal& x, HReal& y) const;
    void Axis(HReal& v, HReal& u) const;
    HReal FocalLength() const { return Data.F; }
    HReal Diameter() const { return Data.D; }

    void ReadComp(TextFile& F) override;
    void WriteComp(TextFile& F) override;
    // A segment without inside is picked within a few units of it.
    bool MouseInt(HReal cX, HReal cY, int& Num) override;

    PIdealBuf Data;

protected:
    TIdealElement(PLumo M, const PIdealBuf& cData, const PCoord& cCoord);
    explicit TIdealElement(PLumo M);
    // Its one surface, built anew from the data.
    void InitSurface(TIdealSurface::Turn turn);
};

// Whether the values make an ideal element: a focal length other than 0 and a diameter above
// 0, both finite.
bool IsIdealRecord(const PIdealBuf& d);

class TThinLens final : public TIdealElement {
public:
    // Focal length 100, diameter 150.
    static PIdealBuf DefaultRecord() { return PIdealBuf{100, 150}; }

    TThinLens(PLumo M, const PIdealBuf& cData, const PCoord& cCoord);
    explicit TThinLens(PLumo M);
    void InitSlave() override;
};

class TIdealMirror final : public TIdealElement {
public:
    // Focal length 100, diameter 150.
    static PIdealBuf DefaultRecord() { return PIdealBuf{100, 150}; }

    TIdealMirror(PLumo M, const PIdealBuf& cData, const PCoord& cCoord);
    explicit TIdealMirror(PLumo M);
    void InitSlave() override;
};
