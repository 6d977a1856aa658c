// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/ray_sources.h"

#include <QtGlobal>
#include <cmath>

#include "persistence/text_file.h"

namespace {

PColMas Red() {
    PColMas c;
    c[1] = 1;
    return c;
}

// The rays of a record in every colour it switches on; none for a count out of range.
RayOrder OrderOf(int count, const PColMas& colors) {
    return ValidRayCount(count) ? RayOrder(0, count - 1, colors) : RayOrder();
}

// Where ray k of n lies between -1/2 and +1/2 of the span, in steps of span/(n-1).
HReal Offset(int k, int n, HReal span) {
    if (n < 2) return 0;
    return (k - (n - 1) / 2.0L) * (span / (n - 1));
}

}  // namespace

bool ValidRecord(const PRaySource& d) { return ValidColors(d.Colors); }

bool ValidRecord(const PBeam& d) {
    return std::isfinite(d.Width) && d.Width > 0 && ValidRayCount(d.Count) && ValidColors(d.Colors);
}

bool ValidRecord(const PPointSource& d) {
    return std::isfinite(d.Field) && d.Field > 0 && d.Field <= 360 && ValidRayCount(d.Count) &&
           ValidColors(d.Colors);
}

// ---- one ray

PRaySource TRaySource::DefaultRecord() { return PRaySource{Red()}; }

TRaySource::TRaySource(PLumo M, const PRaySource& cData, const PCoord& cCoord)
    : TSourceComponent(M) {
    Coord = cCoord;
    Data = cData;
    InitSlave();
}

void TRaySource::InitSlave() {
    H_Reset();
    Name = QT_TRANSLATE_NOOP("CoreText", "Луч");
    Deter = det_RaySource;
}

RayOrder TRaySource::Order() const { return OrderOf(1, Data.Colors); }

void TRaySource::StartOf(int, int color, PVec& start) const {
    StartAt(0, 0, Coord.A, color, start);
}

void TRaySource::ReadComp(TextFile& F) {
    TGroup::ReadComp(F);
    ReadColors(F, Data.Colors);
}

void TRaySource::WriteComp(TextFile& F) {
    TGroup::WriteComp(F);
    WriteColors(F, Data.Colors);
}

void TRaySource::DrawSymbol(ColorType Color, StyleType Style, ThikType ThikNess) {
    H_Line(-10, -4, -2, -4, Color, Style, ThikNess);
    H_Line(-2, -4, -2, 4, Color, Style, ThikNess);
    H_Line(-2, 4, -10, 4, Color, Style, ThikNess);
    H_Line(-10, 4, -10, -4, Color, Style, ThikNess);
    H_Line(-2, 0, 14, 0, Color, Style, ThikNess);
    DrawArrowHead(14, 0, Color, Style, ThikNess);
}

void TRaySource::SymbolBox(HReal& minX, HReal& minY, HReal& maxX, HReal& maxY) const {
    minX = -10, minY = -4, maxX = 14, maxY = 4;
}

// ---- a beam of parallel rays

PBeam TBeam::DefaultRecord() { return PBeam{60, 7, Red()}; }

TBeam::TBeam(PLumo M, const PBeam& cData, const PCoord& cCoord) : TSourceComponent(M) {
    Coord = cCoord;
    Data = cData;
    InitSlave();
}

void TBeam::InitSlave() {
    H_Reset();
    Name = QT_TRANSLATE_NOOP("CoreText", "Пучок");
    Deter = det_Beam;
}

RayOrder TBeam::Order() const { return OrderOf(Data.Count, Data.Colors); }

void TBeam::StartOf(int index, int color, PVec& start) const {
    StartAt(0, Offset(index, Data.Count, Data.Width), Coord.A, color, start);
}

void TBeam::ReadComp(TextFile& F) {
    TGroup::ReadComp(F);
    F.ReadReal(Data.Width);
    F.ReadInt(Data.Count);
    ReadColors(F, Data.Colors);
    if (!ValidRecord(Data)) F.Error() = true;
}

void TBeam::WriteComp(TextFile& F) {
    TGroup::WriteComp(F);
    F.WriteReal(Data.Width);
    F.WriteInt(Data.Count);
    WriteColors(F, Data.Colors);
}

void TBeam::DrawSymbol(ColorType Color, StyleType Style, ThikType ThikNess) {
    const HReal h = Data.Width / 2;
    H_Line(-8, -h, 0, -h, Color, Style, ThikNess);
    H_Line(0, -h, 0, h, Color, Style, ThikNess);
    H_Line(0, h, -8, h, Color, Style, ThikNess);
    H_Line(-8, h, -8, -h, Color, Style, ThikNess);
    H_Line(0, 0, 14, 0, Color, Style, ThikNess);
    DrawArrowHead(14, 0, Color, Style, ThikNess);
}

void TBeam::SymbolBox(HReal& minX, HReal& minY, HReal& maxX, HReal& maxY) const {
    const HReal h = std::isfinite(Data.Width) ? std::fabs(Data.Width) / 2 : 0;
    minX = -8, minY = std::fmin(-h, -4), maxX = 14, maxY = std::fmax(h, 4);
}

// ---- a point source

PPointSource TPointSource::DefaultRecord() { return PPointSource{30, 9, Red()}; }

TPointSource::TPointSource(PLumo M, const PPointSource& cData, const PCoord& cCoord)
    : TSourceComponent(M) {
    Coord = cCoord;
    Data = cData;
    InitSlave();
}

void TPointSource::InitSlave() {
    H_Reset();
    Name = QT_TRANSLATE_NOOP("CoreText", "Точечный источник");
    Deter = det_PointSource;
}

RayOrder TPointSource::Order() const { return OrderOf(Data.Count, Data.Colors); }

void TPointSource::StartOf(int index, int color, PVec& start) const {
    const HReal a = Coord.A + Offset(index, Data.Count, Data.Field);
    start = PVec{};
    start.X = Coord.X;
    start.Y = Coord.Y;
    start.V = 10 * H_Cos(a);
    start.U = 10 * H_Sin(a);
    start.Color = static_cast<std::int16_t>(color);
}

void TPointSource::ReadComp(TextFile& F) {
    TGroup::ReadComp(F);
    F.ReadReal(Data.Field);
    F.ReadInt(Data.Count);
    ReadColors(F, Data.Colors);
    if (!ValidRecord(Data)) F.Error() = true;
}

void TPointSource::WriteComp(TextFile& F) {
    TGroup::WriteComp(F);
    F.WriteReal(Data.Field);
    F.WriteInt(Data.Count);
    WriteColors(F, Data.Colors);
}

void TPointSource::DrawSymbol(ColorType Color, StyleType Style, ThikType ThikNess) {
    H_Circle(4, 0, 0, 0, 360, Color, Style, ThikNess);
    // The edges of its field, short, and its axis.
    const HReal half = std::isfinite(Data.Field) ? std::fmin(std::fabs(Data.Field), 360) / 2 : 0;
    H_Line(0, 0, 12 * H_Cos(half), 12 * H_Sin(half), Color, Style, ThikNess);
    H_Line(0, 0, 12 * H_Cos(-half), 12 * H_Sin(-half), Color, Style, ThikNess);
    H_Line(4, 0, 16, 0, Color, Style, ThikNess);
    DrawArrowHead(16, 0, Color, Style, ThikNess);
}

void TPointSource::SymbolBox(HReal& minX, HReal& minY, HReal& maxX, HReal& maxY) const {
    minX = -12, minY = -12, maxX = 16, maxY = 12;
}
