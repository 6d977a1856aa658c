// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/drawing_surface.h"

#include <cstdio>

#include "foundation/fatal_error.h"
#include "foundation/glass_table.h"

void TLumoWin::H_GetDC() {
    if (BufForDC == 0) AcquireContext();
    ++BufForDC;
}

void TLumoWin::H_ReleaseDC() {
    if (BufForDC == 0) H_Error(10);
    if (BufForDC == 1) ReleaseContext();
    --BufForDC;
}

LumoPen TLumoWin::MakePen(ColorType Color, StyleType Style, ThikType Thik) {
    return LumoPen{Color, GetHColor(Color), Style, Thik};
}

void TLumoWin::LumoLine(HReal X1, HReal Y1, HReal X2, HReal Y2, ColorType Color, StyleType Style,
                        ThikType Thik) {
    H_GetDC();
    DrawLine(MakePen(Color, Style, Thik), X1, Y1, X2, Y2);
    H_ReleaseDC();
}

void TLumoWin::LumoLines(const PixelLine* lines, std::size_t count, ColorType Color,
                         StyleType Style, ThikType Thik) {
    if (count == 0) return;
    // Outside a bracket every line holds the context for itself, as LumoLine does.
    if (BufForDC == 0) {
        for (std::size_t i = 0; i < count; ++i)
            LumoLine(lines[i].x1, lines[i].y1, lines[i].x2, lines[i].y2, Color, Style, Thik);
        return;
    }
    H_GetDC();
    DrawLines(MakePen(Color, Style, Thik), lines, count);
    H_ReleaseDC();
}

void TLumoWin::DrawLines(const LumoPen& pen, const PixelLine* lines, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        DrawLine(pen, lines[i].x1, lines[i].y1, lines[i].x2, lines[i].y2);
}

void TLumoWin::LumoCircle(HReal X1, HReal Y1, HReal X2, HReal Y2, HReal X3, HReal Y3, HReal X4,
                          HReal Y4, ColorType Color, StyleType Style, ThikType Thik) {
    H_GetDC();
    DrawArc(MakePen(Color, Style, Thik), X1, Y1, X2, Y2, X3, Y3, X4, Y4);
    H_ReleaseDC();
}

void TLumoWin::ErrorMessage(const std::string& S) {
    std::fprintf(stderr, "Внимание ! %s\n", S.c_str());
}

const ViewTransform& TLumoWin::View() const {
    static const ViewTransform identity;
    return identity;
}
