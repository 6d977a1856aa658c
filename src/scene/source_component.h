// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A light source that is a component of the scheme: placed, turned, drawn as a small symbol,
// picked, written and read like any component, but no optics: it has no surface, so a ray
// never meets it. Its rays leave along its local x axis, in the colours its record switches on.

#include "foundation/records.h"
#include "scene/group.h"
#include "scene/light_source.h"

class TextFile;

// The rays a source may have at most, so that a file cannot ask for a launch without end.
inline constexpr int kMostSourceRays = 10000;

class TSourceComponent : public TGroup, public LightSource {
public:
    explicit TSourceComponent(PLumo M) : TGroup(M) {}

    // Drawn as its symbol in the element colour, hidden and dashed as a component is.
    void Draw_Main(ColorType Color, StyleType Style, ThikType ThikNess) override;
    void Draw() override { Draw_Main(col_Elem, 0, thik_Elem); }
    void Draw_Hide() override { Draw_Main(col_Bk, 0, thik_Elem); }
    void Draw_Punktir() override { Draw_Main(col_Elem, 1, 1); }
    // A point on or near its symbol picks it.
    bool MouseInt(HReal cX, HReal cY, int& Num) override;

    // The colours switched on in the record; none makes a source without rays.
    virtual const PColMas& Colors() const = 0;

protected:
    // The symbol in the local frame, through H_Line and H_Circle.
    virtual void DrawSymbol(ColorType Color, StyleType Style, ThikType ThikNess) = 0;
    // The local box the symbol lies in: what a click must fall into.
    virtual void SymbolBox(HReal& minX, HReal& minY, HReal& maxX, HReal& maxY) const = 0;

    // A ray of `color` leaving the local point (x, y) at `angle` degrees in the scheme's
    // frame, its direction of length 10 as the bundle's.
    void StartAt(HReal x, HReal y, HReal angle, int color, PVec& start) const;
    // A small arrowhead at the local point (x, y) pointing along +x.
    void DrawArrowHead(HReal x, HReal y, ColorType Color, StyleType Style, ThikType ThikNess);
};

// The colour lines of a source's record: seven lines, 1 for a colour switched on, 0 for one
// off; with none on the source is dark, as a bundle without colours. A line that holds
// anything else is a damaged record.
void ReadColors(TextFile& F, PColMas& colors);
void WriteColors(TextFile& F, const PColMas& colors);
bool ValidColors(const PColMas& colors);
// Every colour on: white light.
PColMas AllColors();
// A count of rays a source may have.
inline bool ValidRayCount(int n) { return n >= 1 && n <= kMostSourceRays; }
