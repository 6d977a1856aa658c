#pragma once
// An arc optical surface: the points of the circle about (Xc, Yc) whose direction from the
// centre lies between AlBeg and AlEnd (no wrap-around).

#include "scene/arc_range.h"
#include "scene/surface.h"

class TCircle final : public TElement {
public:
    TCircle(PLumo cMaster, PTypeElement cTypeElement, HReal cRad, HReal cAlBeg, HReal cAlEnd,
            HReal cXc, HReal cYc);

    void GetPoint(HReal& cX, HReal& cY) override;
    using TElement::Intersection;
    bool Intersection(const PVec& Vec, HReal& cX, HReal& cY, TraceContext& ctx) override;
    void Draw_Main(ColorType Color, StyleType Style, ThikType ThikNess) override;
    void Normal(PVec& Vec, HReal cX, HReal cY) override;

    HReal Radius;
    HReal AlBeg;
    HReal AlEnd;
    HReal Xc;
    HReal Yc;

private:
    // The ray starts on the circle up to what rounding makes of a point worked out to lie on
    // it, at the size of the coordinates here or of `placed`; c is the start's power about
    // the circle (its squared distance from the centre less the squared radius).
    bool StartsOnCircle(const PVec& Vec, HReal c, HReal placed) const;

    ArcRange range_;  // fixed with the arc
    HReal arcSize_;   // the largest of |Xc|, |Yc| and the radius
};
