// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rays and component records the core tests build their scenes from.

#include "foundation/records.h"

inline PVec Ray(HReal x, HReal y, HReal v, HReal u, std::int16_t color = 1) {
    PVec r;
    r.X = x, r.Y = y, r.V = v, r.U = u, r.Color = color;
    return r;
}

// The start values of the lens dialog: biconvex, glass 2, both surfaces refracting.
inline PLensBuf StartLens() {
    PLensBuf b;
    b.Rad1 = 200, b.Rad2 = -150, b.Dist = 70, b.Dsvet = 200;
    b.Ind = 2, b.Typ1 = 1, b.Typ2 = 1;
    return b;
}

// A width × height rectangle of glass 2 with its corner at the origin, all sides refracting.
inline P4Angle Rectangle(HReal width, HReal height) {
    P4Angle b;
    b.X1 = 0, b.Y1 = 0, b.X2 = width, b.Y2 = 0, b.X3 = width, b.Y3 = height, b.X4 = 0,
    b.Y4 = height;
    b.T1 = b.T2 = b.T3 = b.T4 = type_Refraction;
    b.Ind = 2;
    return b;
}

// The start values of the plate record: the 200 × 50 rectangle.
inline P4Angle StartPlate() { return Rectangle(200, 50); }
