// SPDX-License-Identifier: GPL-3.0-or-later
#include "foundation/geometry.h"

#include <cmath>

HReal GetAngle(HReal X1, HReal Y1, HReal X2, HReal Y2) {
    const HReal Bx = X2 - X1;
    const HReal By = Y2 - Y1;
    if (Eq(By, 0)) return Bx > 0 ? 0 : 180;
    if (Eq(Bx, 0)) return By > 0 ? 90 : -90;
    HReal A = std::atan(By / Bx) / Pi * 180;
    if (Bx < 0) A = A + 180;
    return A;
}

HReal H_Cos(HReal Al) { return std::cos(Pi * Al / 180); }

HReal H_Sin(HReal Al) { return std::sin(Pi * Al / 180); }

HReal TurnAngle(HReal A) {
    if (std::isfinite(Pi * A / 180) || !std::isfinite(A)) return A;
    return std::fmod(A, 360);
}
