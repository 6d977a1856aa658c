// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The object: an upright arrow standing on its foot, the component's origin, its tip Height
// away along the local -y axis (up on the screen at angle 0). Rays leave each of a few points
// from the foot to the tip towards the first element ahead of it along the local x axis, which
// is the axis its image is measured along.

#include <cstdint>

#include "scene/source_component.h"

struct PObject {
    HReal Height = 0;
    std::int16_t Points = 0;  // from the foot to the tip, both included
    std::int16_t Rays = 0;    // from each point
    PColMas Colors;
};

inline constexpr int kMostObjectPoints = 9;
inline constexpr int kMostObjectRays = 101;

bool ValidRecord(const PObject& d);

class TObjectSource : public TSourceComponent {
public:
    using Record = PObject;
    // 60 high, three points of five red rays each.
    static PObject DefaultRecord();

    TObjectSource(PLumo M, const PObject& cData, const PCoord& cCoord);
    explicit TObjectSource(PLumo M) : TSourceComponent(M) {}

    const PObject& Parameters() const { return Data; }
    const PColMas& Colors() const override { return Data.Colors; }

    // Ray k leaves point k / Rays, the k % Rays-th of its fan.
    RayOrder Order() const override;
    void StartOf(int index, int color, PVec& start) const override;

    // Point j's place in the local frame: on the local y axis, the foot j = 0, the tip last.
    HReal PointY(int j) const;
    // The directions of point j's fan, in degrees in the scheme's frame: from the point to the
    // middle four fifths of what the first element ahead spans, or 20 degrees about the axis
    // when nothing lies ahead. The scene is only read.
    void Fan(int j, HReal& first, HReal& last) const;

    void ReadComp(TextFile& F) override;
    void WriteComp(TextFile& F) override;
    void InitSlave() override;

    PObject Data;

protected:
    void DrawSymbol(ColorType Color, StyleType Style, ThikType ThikNess) override;
    void SymbolBox(HReal& minX, HReal& minY, HReal& maxX, HReal& maxY) const override;
};
