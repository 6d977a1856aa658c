// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/round_glass.h"

#include <QtGlobal>
#include <cmath>
#include <memory>

#include "foundation/geometry.h"
#include "persistence/text_file.h"
#include "scene/arc_surface.h"
#include "scene/line_surface.h"

namespace {

bool IsSurfaceType(std::int16_t t) { return t >= type_Refraction && t <= type_End; }

}  // namespace

bool MakesRoundGlass(const PRoundGlass& d) {
    return d.Rad > 0 && d.Rad <= MaxRoundRadius && d.Chord > -d.Rad && std::isfinite(d.Chord) &&
           IsSurfaceType(d.ArcType) && IsSurfaceType(d.FlatType);
}

PRoundGlass TRoundGlass::DefaultRecord() {
    PRoundGlass d;
    d.Rad = 100;
    d.Chord = 0;
    d.ArcType = type_Refraction;
    d.FlatType = type_Refraction;
    d.Ind = 2;
    return d;
}

TRoundGlass::TRoundGlass(PLumo M, const PRoundGlass& cData, const PCoord& cCoord) : TGroup(M) {
    Data = cData;
    Coord = cCoord;
    Ind = Data.Ind;
    InitSlave();
}

TRoundGlass::TRoundGlass(PLumo M) : TGroup(M) {}

void TRoundGlass::InitSlave() {
    H_Reset();
    Name = QT_TRANSLATE_NOOP("CoreText", "Круг");
    Deter = det_Round;
    // A record that makes no body (never one a file or the dialog lets through) has no surface.
    if (!MakesRoundGlass(Data)) return;
    const HReal R = Data.Rad, D = Data.Chord;
    const auto arc = [this, R](HReal from, HReal to) {
        Insert(std::make_unique<TCircle>(this, Data.ArcType, R, from, to, 0, 0));
    };
    // Arc angles run from -90 to 270 as GetAngle gives them: the whole circle is one arc, and
    // a segment's arc across the top of the circle (angle -90, or 270) is made of two.
    if (D >= R) {
        arc(-90, 270);
        return;
    }
    const HReal h = std::sqrt(R * R - D * D);  // half the chord
    const HReal lower = GetAngle(0, 0, D, h);  // the chord's end below the centre, 0 to 180
    if (D > 0) {
        arc(lower, 270);
        arc(-90, GetAngle(0, 0, D, -h));
    } else {
        arc(lower, D == 0 ? 270 : GetAngle(0, 0, D, -h));
    }
    // A chord so short that it has no direction: the arcs meet.
    if (!(Eq(h, 0))) Insert(std::make_unique<TLine>(this, D, -h, 0, 2 * h, Data.FlatType));
}

void TRoundGlass::ReadComp(TextFile& F) {
    TGroup::ReadComp(F);
    Data.Ind = Ind;
    F.ReadReal(Data.Rad);
    F.ReadReal(Data.Chord);
    F.ReadInt(Data.ArcType);
    F.ReadInt(Data.FlatType);
    if (!F.Error() && !MakesRoundGlass(Data)) F.Error() = true;
}

void TRoundGlass::WriteComp(TextFile& F) {
    TGroup::WriteComp(F);
    F.WriteReal(Data.Rad);
    F.WriteReal(Data.Chord);
    F.WriteInt(Data.ArcType);
    F.WriteInt(Data.FlatType);
}
