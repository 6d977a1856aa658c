#include "scene/plate.h"

#include <QtGlobal>

#include "foundation/geometry.h"
#include "scene/line_surface.h"

namespace {

// The turn at corner b on the way a -> b -> c: its sign says left or right.
HReal Turn(const HReal* a, const HReal* b, const HReal* c) {
    return (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0]);
}

// Sides p1p2 and p3p4 cross at a point inside both.
bool SidesCross(const HReal* p1, const HReal* p2, const HReal* p3, const HReal* p4) {
    const HReal d1 = Turn(p3, p4, p1), d2 = Turn(p3, p4, p2);
    const HReal d3 = Turn(p1, p2, p3), d4 = Turn(p1, p2, p4);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

}  // namespace

PlateShape ShapeOf(const P4Angle& d) {
    const HReal p[4][2] = {{d.X1, d.Y1}, {d.X2, d.Y2}, {d.X3, d.Y3}, {d.X4, d.Y4}};
    // Opposite sides: 1-2 with 3-4, and 2-3 with 4-1.
    if (SidesCross(p[0], p[1], p[2], p[3]) || SidesCross(p[1], p[2], p[3], p[0]))
        return PlateShape::SelfCrossing;
    bool left = false, right = false;
    for (int k = 0; k < 4; ++k) {
        const HReal t = Turn(p[k], p[(k + 1) % 4], p[(k + 2) % 4]);
        left = left || t > 0;
        right = right || t < 0;
    }
    return left && right ? PlateShape::Concave : PlateShape::Convex;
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
    followsCrossings = ShapeOf(Da) != PlateShape::Convex;
    const HReal X[5] = {Da.X1, Da.X2, Da.X3, Da.X4, Da.X1};
    const HReal Y[5] = {Da.Y1, Da.Y2, Da.Y3, Da.Y4, Da.Y1};
    const PTypeElement T[4] = {Da.T1, Da.T2, Da.T3, Da.T4};
    for (int k = 0; k < 4; ++k) {
        const HReal dx = X[k + 1] - X[k], dy = Y[k + 1] - Y[k];
        // Two equal corners make no side: it could neither be met nor aimed at.
        if (Eq(dx, 0) && Eq(dy, 0)) continue;
        Insert(std::make_unique<TLine>(this, X[k], Y[k], dx, dy, T[k]));
    }
}
