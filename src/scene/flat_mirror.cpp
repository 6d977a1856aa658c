// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/flat_mirror.h"

#include <QtGlobal>
#include <cmath>

#include "persistence/text_file.h"

bool IsFlatMirror(const PFlatMirror& d) {
    return IsSegmentLength(d.Len) && (d.BothSides == 0 || d.BothSides == 1);
}

TFlatMirror::TFlatMirror(PLumo M, const PFlatMirror& cData, const PCoord& cCoord) : TSegment(M) {
    Coord = cCoord;
    Data = cData;
    InitSlave();
}

TFlatMirror::TFlatMirror(PLumo M) : TSegment(M) {}

void TFlatMirror::InitSlave() {
    H_Reset();
    Name = QT_TRANSLATE_NOOP("CoreText", "Плоское зеркало");
    Deter = det_FlatMirror;
    InsertPiece(-Data.Len / 2, Data.Len / 2, type_Reflection,
                Data.BothSides == 1 ? PTypeElement(0) : type_End);
}

void TFlatMirror::DrawMarks(ColorType Color, StyleType Style, ThikType ThikNess) {
    if (Data.BothSides == 1 || !IsSegmentLength(Data.Len)) return;
    Hatch(-Data.Len / 2, Data.Len / 2, 8, +1, Color, Style, ThikNess);
}

void TFlatMirror::ReadComp(TextFile& F) {
    TGroup::ReadComp(F);
    F.ReadReal(Data.Len);
    F.ReadInt(Data.BothSides);
    // Out of range it is no mirror: the record is refused as one that did not read.
    if (!IsFlatMirror(Data)) F.Error() = true;
}

void TFlatMirror::WriteComp(TextFile& F) {
    TGroup::WriteComp(F);
    F.WriteReal(Data.Len);
    F.WriteInt(Data.BothSides);
}
