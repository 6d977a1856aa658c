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
};
