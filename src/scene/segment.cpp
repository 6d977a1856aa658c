// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/segment.h"

#include <cmath>
#include <memory>

#include "scene/line_surface.h"

bool IsSegmentLength(HReal length) { return std::isfinite(length) && length > 0; }

bool TSegment::MouseInt(HReal cX, HReal cY, int&) {
    HReal x = 0, y = 0;
    GetVirtualCoord(cX, cY, x, y);
    const HReal half = Length() / 2;
    return std::fabs(x) <= kPickReach && std::fabs(y) <= half;
}

void TSegment::Draw_Main(ColorType Color, StyleType Style, ThikType ThikNess) {
    TGroup::Draw_Main(Color, Style, ThikNess);
    DrawMarks(Color, Style, ThikNess);
}

void TSegment::Draw() { Draw_Main(col_Elem, 0, thik_Elem); }

void TSegment::Draw_Hide() { Draw_Main(col_Bk, 0, thik_Elem); }

void TSegment::Draw_Punktir() { Draw_Main(col_Elem, 1, 1); }

void TSegment::InsertPiece(HReal from, HReal to, PTypeElement type, PTypeElement backType) {
    auto piece = std::make_unique<TLine>(this, 0, from, 0, to - from, type);
    piece->BackType = backType;
    Insert(std::move(piece));
}

void TSegment::Hatch(HReal from, HReal to, int intervals, int side, ColorType Color,
                     StyleType Style, ThikType ThikNess) {
    constexpr HReal kTick = 5;
    for (int k = 0; k <= intervals; ++k) {
        const HReal y = from + (to - from) * k / intervals;
        H_Line(0, y, side * kTick, y - kTick, Color, Style, ThikNess);
    }
}
