// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screen: a segment that absorbs every ray that meets it, on either side, and where each
// one landed is read from the traced paths (trace/screen_readout.h).

#include "scene/segment.h"

inline constexpr PDeter det_Screen = 7;

struct PScreen {
    HReal Len = 0;
};

class TScreen : public TSegment {
public:
    using Record = PScreen;
    // 200 long.
    static PScreen DefaultRecord() { return PScreen{200}; }

    TScreen(PLumo M, const PScreen& cData, const PCoord& cCoord);
    explicit TScreen(PLumo M);

    const PScreen& Parameters() const { return Data; }

    void ReadComp(TextFile& F) override;
    void WriteComp(TextFile& F) override;
    void InitSlave() override;

    PScreen Data;

protected:
    HReal Length() const override { return Data.Len; }
    // Crossed at its ends and its centre, the marks a position on it is measured from.
    void DrawMarks(ColorType Color, StyleType Style, ThikType ThikNess) override;
};
