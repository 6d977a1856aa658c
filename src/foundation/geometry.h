// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plane geometry on extended reals. Angles in degrees from +x towards +y (clockwise on screen).

#include <cmath>

#include "foundation/records.h"

inline constexpr HReal Pi = 3.14159265358979323846264338327950288L;

HReal GetAngle(HReal X1, HReal Y1, HReal X2, HReal Y2);
HReal H_Cos(HReal Al);
HReal H_Sin(HReal Al);

// The angle a component's turn is worked out from: A itself, unless the turn by A would not be
// finite (beyond about 3.8e4931 degrees its radians overflow), then the same turn reduced
// modulo 360.
HReal TurnAngle(HReal A);

// Inline: every intersection test runs through these.
inline HReal GetLen(HReal X1, HReal Y1, HReal X2, HReal Y2) {
    return std::sqrt((X1 - X2) * (X1 - X2) + (Y1 - Y2) * (Y1 - Y2));
}

// a equals b within Zero, the boundary included.
inline bool Eq(HReal a, HReal b) { return std::fabs(a - b) <= Zero; }

// a lies between b and c (in either order) within Zero.
inline bool Compare(HReal a, HReal b, HReal c) {
    const auto atMost = [](HReal x, HReal y) { return y > x || Eq(x, y); };
    const auto atLeast = [](HReal x, HReal y) { return y < x || Eq(x, y); };
    return (atMost(a, b) && atLeast(a, c)) || (atMost(a, c) && atLeast(a, b));
}
