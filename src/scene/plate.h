#pragma once
// The quadrilateral plate: a body of one glass bounded by four straight sides.

#include "scene/group.h"

class TPlate : public TGroup {
public:
    TPlate(PLumo M, const P4Angle& cD, const PCoord& cCoord);
    explicit TPlate(PLumo M);

    void ReadComp() override;
    void WriteComp() override;
    void InitSlave() override;

    P4Angle Da;
};
