// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stop: a segment that absorbs every ray that meets it, on either side.

#include "scene/segment.h"

inline constexpr PDeter det_Stop = 5;

struct PStop {
    HReal Len = 0;
};

class TStop : public TSegment {
public:
    using Record = PStop;
    // 100 long.
    static PStop DefaultRecord() { return PStop{100}; }

    TStop(PLumo M, const PStop& cData, const PCoord& cCoord);
    explicit TStop(PLumo M);

    const PStop& Parameters() const { return Data; }

    void ReadComp(TextFile& F) override;
    void WriteComp(TextFile& F) override;
    void InitSlave() override;

    PStop Data;

protected:
    HReal Length() const override { return Data.Len; }
    // Hatched on both sides.
    void DrawMarks(ColorType Color, StyleType Style, ThikType ThikNess) override;
};
