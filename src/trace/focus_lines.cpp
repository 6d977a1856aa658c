// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/focus_lines.h"

#include <cmath>

namespace {

bool Finite(HReal a, HReal b) { return std::isfinite(a) && std::isfinite(b); }

}  // namespace

std::optional<FocusLine> LineThrough(HReal x, HReal y, HReal v, HReal u) {
    if (!Finite(x, y) || !Finite(v, u)) return std::nullopt;
    const HReal len = std::hypot(v, u);
    if (!(len > 0) || !std::isfinite(len)) return std::nullopt;
    return FocusLine{x, y, v / len, u / len};
}

std::optional<LineCrossing> Cross(const FocusLine& a, const FocusLine& b) {
    const HReal sine = a.DX * b.DY - a.DY * b.DX;
    if (std::fabs(sine) < kParallelSine) return std::nullopt;
    const HReal wx = b.X - a.X;
    const HReal wy = b.Y - a.Y;
    LineCrossing c;
    c.ta = (wx * b.DY - wy * b.DX) / sine;
    c.tb = (wx * a.DY - wy * a.DX) / sine;
    c.X = a.X + c.ta * a.DX;
    c.Y = a.Y + c.ta * a.DY;
    if (!Finite(c.X, c.Y) || !Finite(c.ta, c.tb)) return std::nullopt;
    return c;
}

HReal Along(const FocusLine& line, HReal x, HReal y) {
    return (x - line.X) * line.DX + (y - line.Y) * line.DY;
}
