// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/source_component.h"

#include <cmath>

#include "persistence/text_file.h"

namespace {

// How far outside its symbol a click still picks a source, in scene units.
constexpr HReal kPickMargin = 3;

}  // namespace

void TSourceComponent::Draw_Main(ColorType Color, StyleType Style, ThikType ThikNess) {
    DrawSymbol(Color, Style, ThikNess);
}

bool TSourceComponent::MouseInt(HReal cX, HReal cY, int&) {
    HReal x, y;
    GetVirtualCoord(cX, cY, x, y);
    HReal minX, minY, maxX, maxY;
    SymbolBox(minX, minY, maxX, maxY);
    return x >= minX - kPickMargin && x <= maxX + kPickMargin && y >= minY - kPickMargin &&
           y <= maxY + kPickMargin;
}

void TSourceComponent::StartAt(HReal x, HReal y, HReal angle, int color, PVec& start) const {
    start = PVec{};
    GetRealCoord(x, y, start.X, start.Y);
    start.V = 10 * H_Cos(angle);
    start.U = 10 * H_Sin(angle);
    start.Color = static_cast<std::int16_t>(color);
}

void TSourceComponent::DrawArrowHead(HReal x, HReal y, ColorType Color, StyleType Style,
                                     ThikType ThikNess) {
    H_Line(x, y, x - 6, y - 3, Color, Style, ThikNess);
    H_Line(x, y, x - 6, y + 3, Color, Style, ThikNess);
}

void ReadColors(TextFile& F, PColMas& colors) {
    for (int J = 1; J <= 7; ++J) F.ReadInt(colors[J]);
    if (!ValidColors(colors)) F.Error() = true;
}

void WriteColors(TextFile& F, const PColMas& colors) {
    for (int J = 1; J <= 7; ++J) F.WriteInt(colors[J]);
}

bool ValidColors(const PColMas& colors) {
    for (int J = 1; J <= 7; ++J)
        if (colors[J] != 0 && colors[J] != 1) return false;
    return true;
}

PColMas AllColors() {
    PColMas all;
    for (int J = 1; J <= 7; ++J) all[J] = 1;
    return all;
}
