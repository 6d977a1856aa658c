// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/screen.h"

#include <QtGlobal>

#include "persistence/text_file.h"

TScreen::TScreen(PLumo M, const PScreen& cData, const PCoord& cCoord) : TSegment(M) {
    Coord = cCoord;
    Data = cData;
    InitSlave();
}

TScreen::TScreen(PLumo M) : TSegment(M) {}

void TScreen::InitSlave() {
    H_Reset();
    Name = QT_TRANSLATE_NOOP("CoreText", "Экран");
    Deter = det_Screen;
    InsertPiece(-Data.Len / 2, Data.Len / 2, type_End);
}

void TScreen::DrawMarks(ColorType Color, StyleType Style, ThikType ThikNess) {
    if (!IsSegmentLength(Data.Len)) return;
    constexpr HReal kEnd = 6, kCentre = 4;
    H_Line(-kEnd, -Data.Len / 2, kEnd, -Data.Len / 2, Color, Style, ThikNess);
    H_Line(-kEnd, Data.Len / 2, kEnd, Data.Len / 2, Color, Style, ThikNess);
    H_Line(-kCentre, 0, kCentre, 0, Color, Style, ThikNess);
}

void TScreen::ReadComp(TextFile& F) {
    TGroup::ReadComp(F);
    F.ReadReal(Data.Len);
    // Out of range it is no screen: the record is refused as one that did not read.
    if (!IsSegmentLength(Data.Len)) F.Error() = true;
}

void TScreen::WriteComp(TextFile& F) {
    TGroup::WriteComp(F);
    F.WriteReal(Data.Len);
}
