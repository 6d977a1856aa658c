// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sources of light a scheme may hold besides the bundle: one ray, a beam of parallel rays
// over a width, and a point source whose rays fan over an angle. Each sends its rays along its
// local x axis, ray index 0 upward across it.

#include <cstdint>

#include "scene/source_component.h"

struct PRaySource {
    PColMas Colors;
};

struct PBeam {
    HReal Width = 0;  // across the rays, the first at -Width/2, the last at +Width/2
    std::int16_t Count = 0;
    PColMas Colors;
};

struct PPointSource {
    HReal Field = 0;  // degrees between the first ray and the last
    std::int16_t Count = 0;
    PColMas Colors;
};

// Values a record may hold: what a dialog lets through and a file is read with.
bool ValidRecord(const PRaySource& d);
bool ValidRecord(const PBeam& d);
bool ValidRecord(const PPointSource& d);

class TRaySource : public TSourceComponent {
public:
    using Record = PRaySource;
    // A red ray.
    static PRaySource DefaultRecord();

    TRaySource(PLumo M, const PRaySource& cData, const PCoord& cCoord);
    explicit TRaySource(PLumo M) : TSourceComponent(M) {}

    const PRaySource& Parameters() const { return Data; }
    const PColMas& Colors() const override { return Data.Colors; }

    RayOrder Order() const override;
    void StartOf(int index, int color, PVec& start) const override;

    void ReadComp(TextFile& F) override;
    void WriteComp(TextFile& F) override;
    void InitSlave() override;

    PRaySource Data;

protected:
    void DrawSymbol(ColorType Color, StyleType Style, ThikType ThikNess) override;
    void SymbolBox(HReal& minX, HReal& minY, HReal& maxX, HReal& maxY) const override;
};

class TBeam : public TSourceComponent {
public:
    using Record = PBeam;
    // Seven red rays over 60 units.
    static PBeam DefaultRecord();

    TBeam(PLumo M, const PBeam& cData, const PCoord& cCoord);
    explicit TBeam(PLumo M) : TSourceComponent(M) {}

    const PBeam& Parameters() const { return Data; }
    const PColMas& Colors() const override { return Data.Colors; }

    RayOrder Order() const override;
    void StartOf(int index, int color, PVec& start) const override;

    void ReadComp(TextFile& F) override;
    void WriteComp(TextFile& F) override;
    void InitSlave() override;

    PBeam Data;

protected:
    void DrawSymbol(ColorType Color, StyleType Style, ThikType ThikNess) override;
    void SymbolBox(HReal& minX, HReal& minY, HReal& maxX, HReal& maxY) const override;
};

class TPointSource : public TSourceComponent {
public:
    using Record = PPointSource;
    // Nine red rays over 30 degrees.
    static PPointSource DefaultRecord();

    TPointSource(PLumo M, const PPointSource& cData, const PCoord& cCoord);
    explicit TPointSource(PLumo M) : TSourceComponent(M) {}

    const PPointSource& Parameters() const { return Data; }
    const PColMas& Colors() const override { return Data.Colors; }

    RayOrder Order() const override;
    // Ray k leaves at the source's angle plus (k - (Count-1)/2) steps of Field/(Count-1), as
    // the bundle's ray k - (Count-1)/2 of that angle step does.
    void StartOf(int index, int color, PVec& start) const override;

    void ReadComp(TextFile& F) override;
    void WriteComp(TextFile& F) override;
    void InitSlave() override;

    PPointSource Data;

protected:
    void DrawSymbol(ColorType Color, StyleType Style, ThikType ThikNess) override;
    void SymbolBox(HReal& minX, HReal& minY, HReal& maxX, HReal& maxY) const override;
};
