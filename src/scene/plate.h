#pragma once
// The quadrilateral plate: a body of one glass bounded by four straight sides.

#include "scene/group.h"

// How the four corners, in their order, bound a plate: a convex outline, one that is concave at
// a corner, or one whose sides cross.
enum class PlateShape { Convex, Concave, SelfCrossing };
PlateShape ShapeOf(const P4Angle& d);

class TPlate : public TGroup {
public:
    TPlate(PLumo M, const P4Angle& cD, const PCoord& cCoord);
    explicit TPlate(PLumo M);

    void ReadComp(TextFile& F) override;
    void WriteComp(TextFile& F) override;
    void InitSlave() override;

    P4Angle Da;
};
