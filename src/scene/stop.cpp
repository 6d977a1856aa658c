// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/stop.h"

#include <QtGlobal>

#include "persistence/text_file.h"

TStop::TStop(PLumo M, const PStop& cData, const PCoord& cCoord) : TSegment(M) {
    Coord = cCoord;
    Data = cData;
    InitSlave();
}

TStop::TStop(PLumo M) : TSegment(M) {}

void TStop::InitSlave() {
    H_Reset();
    Name = QT_TRANSLATE_NOOP("CoreText", "Преграда");
    Deter = det_Stop;
    InsertPiece(-Data.Len / 2, Data.Len / 2, type_End);
}

void TStop::DrawMarks(ColorType Color, StyleType Style, ThikType ThikNess) {
    if (!IsSegmentLength(Data.Len)) return;
    for (const int side : {-1, +1})
        Hatch(-Data.Len / 2, Data.Len / 2, 8, side, Color, Style, ThikNess);
}

void TStop::ReadComp(TextFile& F) {
    TGroup::ReadComp(F);
    F.ReadReal(Data.Len);
    // Out of range it is no stop: the record is refused as one that did not read.
    if (!IsSegmentLength(Data.Len)) F.Error() = true;
}

void TStop::WriteComp(TextFile& F) {
    TGroup::WriteComp(F);
    F.WriteReal(Data.Len);
}
