// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The flat mirror: a reflecting segment, silvered on both sides or on its front alone, its
// back then absorbing.

#include "scene/segment.h"

inline constexpr PDeter det_FlatMirror = 3;

struct PFlatMirror {
    HReal Len = 0;
    std::int16_t BothSides = 0;  // 1: both sides reflect; 0: the back absorbs
};

// Whether the record makes a mirror: a positive length, and 0 or 1 for its sides.
bool IsFlatMirror(const PFlatMirror& d);

class TFlatMirror : public TSegment {
public:
    using Record = PFlatMirror;
    // 100 long, reflecting on both sides.
    static PFlatMirror DefaultRecord() { return PFlatMirror{100, 1}; }

    TFlatMirror(PLumo M, const PFlatMirror& cData, const PCoord& cCoord);
    explicit TFlatMirror(PLumo M);

    const PFlatMirror& Parameters() const { return Data; }

    void ReadComp(TextFile& F) override;
    void WriteComp(TextFile& F) override;
    void InitSlave() override;

    PFlatMirror Data;

protected:
    HReal Length() const override { return Data.Len; }
    // The absorbing back of a one-sided mirror is hatched.
    void DrawMarks(ColorType Color, StyleType Style, ThikType ThikNess) override;
};
