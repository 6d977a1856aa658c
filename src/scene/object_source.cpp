// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/object_source.h"

#include <QtGlobal>
#include <cmath>

#include "foundation/geometry.h"
#include "persistence/text_file.h"

bool ValidRecord(const PObject& d) {
    return std::isfinite(d.Height) && d.Height > 0 && d.Height <= 1e9L && d.Points >= 2 &&
           d.Points <= kMostObjectPoints && d.Rays >= 1 && d.Rays <= kMostObjectRays &&
           ValidColors(d.Colors);
}

PObject TObjectSource::DefaultRecord() {
    PObject d{60, 3, 5, {}};
    d.Colors[1] = 1;
    return d;
}

TObjectSource::TObjectSource(PLumo M, const PObject& cData, const PCoord& cCoord)
    : TSourceComponent(M) {
    Coord = cCoord;
    Data = cData;
    InitSlave();
}

void TObjectSource::InitSlave() {
    H_Reset();
    Name = QT_TRANSLATE_NOOP("CoreText", "Предмет");
    Deter = det_Object;
}

RayOrder TObjectSource::Order() const {
    if (!ValidRecord(Data)) return RayOrder();
    return RayOrder(0, Data.Points * Data.Rays - 1, Data.Colors);
}

HReal TObjectSource::PointY(int j) const {
    if (Data.Points < 2) return 0;
    return -Data.Height * j / (Data.Points - 1);
}

void TObjectSource::Fan(int j, HReal& first, HReal& last) const {
    const HReal py = PointY(j);
    // The nearest element whose box lies ahead of the foot, seen from the object's frame.
    const auto* root = dynamic_cast<const TGroup*>(Master);
    bool found = false;
    HReal nearest = 0, lo = 0, hi = 0;
    for (int i = 0; root && i < root->GetCount(); ++i) {
        const auto* c = dynamic_cast<const TGroup*>(root->GetEl(i));
        if (!c || c == this || dynamic_cast<const LightSource*>(c)) continue;
        BoundBox box;
        if (!c->BoundInMaster(box)) continue;
        HReal minX = 0, angleLo = 0, angleHi = 0;
        bool firstCorner = true;
        for (const HReal x : {HReal(box.minX), HReal(box.maxX)})
            for (const HReal y : {HReal(box.minY), HReal(box.maxY)}) {
                HReal lx, ly;
                GetVirtualCoord(x, y, lx, ly);
                const HReal a = std::atan2(ly - py, lx) * 180 / Pi;
                if (firstCorner || lx < minX) minX = lx;
                if (firstCorner || a < angleLo) angleLo = a;
                if (firstCorner || a > angleHi) angleHi = a;
                firstCorner = false;
            }
        // Ahead of the object: wholly beyond its foot, seen under less than half a turn.
        if (!(minX > 0) || !(angleHi - angleLo < 180)) continue;
        if (!found || minX < nearest) {
            found = true;
            nearest = minX, lo = angleLo, hi = angleHi;
        }
    }
    if (!found) lo = -10, hi = 10;
    const HReal middle = (lo + hi) / 2, half = (hi - lo) / 2 * (found ? 0.8L : 1);
    first = Coord.A + middle - half;
    last = Coord.A + middle + half;
}

void TObjectSource::StartOf(int index, int color, PVec& start) const {
    const int rays = Data.Rays > 0 ? Data.Rays : 1;
    const int j = index / rays, r = index % rays;
    HReal first, last;
    Fan(j, first, last);
    const HReal a = rays > 1 ? first + (last - first) * r / (rays - 1) : (first + last) / 2;
    StartAt(0, PointY(j), a, color, start);
}

void TObjectSource::ReadComp(TextFile& F) {
    TGroup::ReadComp(F);
    F.ReadReal(Data.Height);
    F.ReadInt(Data.Points);
    F.ReadInt(Data.Rays);
    ReadColors(F, Data.Colors);
    if (!ValidRecord(Data)) F.Error() = true;
}

void TObjectSource::WriteComp(TextFile& F) {
    TGroup::WriteComp(F);
    F.WriteReal(Data.Height);
    F.WriteInt(Data.Points);
    F.WriteInt(Data.Rays);
    WriteColors(F, Data.Colors);
}

void TObjectSource::DrawSymbol(ColorType Color, StyleType Style, ThikType ThikNess) {
    const HReal h = std::isfinite(Data.Height) ? Data.Height : 0;
    H_Line(0, 0, 0, -h, Color, Style, ThikNess);
    H_Line(0, -h, -4, -h + 8, Color, Style, ThikNess);
    H_Line(0, -h, 4, -h + 8, Color, Style, ThikNess);
    // Its foot on the axis.
    H_Line(-5, 0, 5, 0, Color, Style, ThikNess);
}

void TObjectSource::SymbolBox(HReal& minX, HReal& minY, HReal& maxX, HReal& maxY) const {
    const HReal h = std::isfinite(Data.Height) ? std::fabs(Data.Height) : 0;
    minX = -5, minY = -h, maxX = 5, maxY = 0;
}
