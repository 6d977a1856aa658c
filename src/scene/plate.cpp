// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/plate.h"

#include <QtGlobal>

PlateShape ShapeOf(const P4Angle& d) { return ShapeOf(OutlineOf(d)); }

P4Angle TPlate::DefaultRecord() {
    P4Angle b;
    b.X1 = 0, b.Y1 = 0, b.T1 = type_Refraction;
    b.X2 = 200, b.Y2 = 0, b.T2 = type_Refraction;
    b.X3 = 200, b.Y3 = 50, b.T3 = type_Refraction;
    b.X4 = 0, b.Y4 = 50, b.T4 = type_Refraction;
    b.Ind = 2;
    return b;
}

TPlate::TPlate(PLumo M, const P4Angle& cD, const PCoord& cCoord) : TGroup(M) {
    Da = cD;
    Coord = cCoord;
    Ind = Da.Ind;
    InitSlave();
}

TPlate::TPlate(PLumo M) : TGroup(M) {}

void TPlate::InitSlave() {
    H_Reset();
    Name = QT_TRANSLATE_NOOP("CoreText", "Четырёхугольник ");
    Deter = det_Plate;
    // A ray may leave a concave or self-crossing outline and enter it again.
    const POutline outline = OutlineOf(Da);
    followsCrossings = ShapeOf(outline) != PlateShape::Convex;
    InsertSides(*this, outline);
}
