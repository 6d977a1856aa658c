// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A straight optical surface: the segment from (Posi.X, Posi.Y) along (Posi.V, Posi.U).

#include "scene/surface.h"

class TLine final : public TElement {
public:
    TLine(PLumo cMaster, HReal cXb, HReal cYb, HReal cVb, HReal cUb, PTypeElement TypeEl);

    void GetPoint(HReal& cX, HReal& cY) override;
    using TElement::Intersection;
    bool Intersection(const PVec& Vec, HReal& cX, HReal& cY, TraceContext& ctx) override;
    void Draw_Main(ColorType Color, StyleType Style, ThikType ThikNess) override;
    void Normal(PVec& Vec, HReal cX, HReal cY) override;

    PVec Posi;

private:
    // Fixed with the segment, so computed once: its direction at length 10 and its far end.
    PVec side10_;
    HReal xEnd_, yEnd_;
    bool hasLength_;
    HReal sideSize_;  // the largest coordinate of either end

    // After leaving a surface of another component that touches the side where the ray
    // starts, the ray crosses the side at its start, however near to it rounding puts the
    // crossing. R is the ray with its direction at length 10, num ten times its start's
    // distance from the side's line.
    bool CrossesAtStart(const PVec& R, HReal num, const TraceContext& ctx) const;
};
