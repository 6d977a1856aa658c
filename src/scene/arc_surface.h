// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An arc optical surface: the points of the circle about (Xc, Yc) whose direction from the
// centre lies between AlBeg and AlEnd (no wrap-around).

#include <memory>

#include "scene/arc_range.h"
#include "scene/line_surface.h"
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

    // Whether an arc of this radius whose chord is 2 · halfChord long lies nearer to its chord
    // than the arc test can place a circle of that radius: the test cannot tell the two apart.
    static bool TooFlatToResolve(HReal radius, HReal halfChord);
    // From now on the arc is traced and drawn as its limit, the segment from (x0, y0) to
    // (x1, y1), the chord its maker worked out: for an arc too flat to resolve. Called before
    // the arc joins its group, which takes the surface's box as it joins.
    void TraceAsChord(HReal x0, HReal y0, HReal x1, HReal y1);
    // It is traced and drawn as its chord: to whoever meets it, a flat face.
    bool TracedAsChord() const { return chord_ != nullptr; }
    // The chord traced in place of the arc, or null when the arc is traced as an arc.
    const TLine* Chord() const { return chord_.get(); }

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

    ArcRange range_;                // fixed with the arc
    HReal arcSize_;                 // the largest of |Xc|, |Yc| and the radius
    std::unique_ptr<TLine> chord_;  // what is traced and drawn, for an arc too flat to resolve
    bool asArc_;                    // traced by the arc test: a radius above 0 and no chord
};
