// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An ideal surface: the straight segment across the local x axis at x = 0, from height
// -D/2 to D/2, that turns a ray by its focal length alone, the same for every colour. Passing
// (a thin lens), a ray met at height h leaves with tan θ′ = tan θ − h/f, angles against its
// direction of travel along the axis; reflecting (a paraxial mirror, its focus on the +x side),
// it leaves as if a plane mirror had reflected it and a thin lens had then turned it, slopes
// taken along +x, so the back of a concave mirror is convex. Either way every ray of one
// direction meets one point of the focal plane, at every height.

#include "scene/surface.h"

class TIdealSurface final : public TElement {
public:
    enum class Turn : std::uint8_t { Pass, Reflect };

    TIdealSurface(PLumo cMaster, Turn turn, HReal focalLength, HReal diameter);

    void GetPoint(HReal& cX, HReal& cY) override;
    using TElement::Intersection;
    bool Intersection(const PVec& Vec, HReal& cX, HReal& cY, TraceContext& ctx) override;
    void Draw_Main(ColorType Color, StyleType Style, ThikType ThikNess) override;
    void Normal(PVec& Vec, HReal cX, HReal cY) override;

    // The leaving direction of a ray of direction (V, U) met at height h, at the arriving
    // ray's length; false where there is none (no finite direction).
    bool Leaving(HReal V, HReal U, HReal h, HReal& outV, HReal& outU) const;

    const Turn turn;
    const HReal focalLength;
    const HReal half;  // half the diameter

protected:
    bool RespondAt(const PVec& VecInp, PVec& VecOut, HReal x, HReal y, LocalHit& hit) override;
};
