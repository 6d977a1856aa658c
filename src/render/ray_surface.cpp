// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/ray_surface.h"

bool RaySurface::LumoCutLines(CutLines& cut, ColorType Color, StyleType Style, ThikType Thik) {
    if (BufForDC == 0 || cut.device == 0) return false;
    H_GetDC();
    const bool drawn = DrawCutLines(MakePen(Color, Style, Thik), cut);
    H_ReleaseDC();
    return drawn;
}
