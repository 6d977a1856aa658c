#include "scene/plate.h"

#include "foundation/geometry.h"
#include "scene/line_surface.h"

TPlate::TPlate(PLumo M, const P4Angle& cD, const PCoord& cCoord) : TGroup(M) {
    Da = cD;
    Coord = cCoord;
    Ind = Da.Ind;
    InitSlave();
}

TPlate::TPlate(PLumo M) : TGroup(M) {}

void TPlate::InitSlave() {
    H_Reset();
    Name = "Четырёхугольник ";
    Deter = det_Plate;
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
