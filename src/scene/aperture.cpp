// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/aperture.h"

#include <QtGlobal>
#include <cmath>

#include "persistence/text_file.h"

bool IsAperture(const PAperture& d) {
    return IsSegmentLength(d.Len) && std::isfinite(d.Opening) && d.Opening > 0 && d.Opening < d.Len;
}

TAperture::TAperture(PLumo M, const PAperture& cData, const PCoord& cCoord) : TSegment(M) {
    Coord = cCoord;
    Data = cData;
    InitSlave();
}

TAperture::TAperture(PLumo M) : TSegment(M) {}

void TAperture::InitSlave() {
    H_Reset();
    Name = QT_TRANSLATE_NOOP("CoreText", "Диафрагма");
    Deter = det_Aperture;
    // A record refused on reading is still built before it is thrown away: no blade then.
    if (!IsAperture(Data)) return;
    InsertPiece(-Data.Len / 2, -Data.Opening / 2, type_End);
    InsertPiece(Data.Opening / 2, Data.Len / 2, type_End);
}

void TAperture::DrawMarks(ColorType Color, StyleType Style, ThikType ThikNess) {
    if (!IsAperture(Data)) return;
    for (const int side : {-1, +1}) {
        Hatch(-Data.Len / 2, -Data.Opening / 2, 4, side, Color, Style, ThikNess);
        Hatch(Data.Opening / 2, Data.Len / 2, 4, side, Color, Style, ThikNess);
    }
}

void TAperture::ReadComp(TextFile& F) {
    TGroup::ReadComp(F);
    F.ReadReal(Data.Len);
    F.ReadReal(Data.Opening);
    // Out of range it is no aperture: the record is refused as one that did not read.
    if (!IsAperture(Data)) F.Error() = true;
}

void TAperture::WriteComp(TextFile& F) {
    TGroup::WriteComp(F);
    F.WriteReal(Data.Len);
    F.WriteReal(Data.Opening);
}
