// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/ideal_surface.h"

#include <algorithm>
#include <cmath>

namespace {

// The arrowheads and a mirror's end marks: a few units long, never more than half the surface.
constexpr HReal kMarkLength = 8;

}  // namespace

TIdealSurface::TIdealSurface(PLumo cMaster, Turn cTurn, HReal cFocalLength, HReal cDiameter)
    : TElement(cMaster, type_Ideal, det_Line),
      turn(cTurn),
      focalLength(cFocalLength),
      half(cDiameter / 2) {
    BoxBuilder box;
    box.Take(0, -half, 0, half);
    SetBound(box);
}

void TIdealSurface::GetPoint(HReal& cX, HReal& cY) {
    cX = 0;
    cY = 0;
}

void TIdealSurface::Normal(PVec& Vec, HReal cX, HReal cY) {
    Vec.X = cX;
    Vec.Y = cY;
    Vec.V = -1;
    Vec.U = 0;
}

bool TIdealSurface::Intersection(const PVec& Vec, HReal& cX, HReal& cY, TraceContext& ctx) {
    ++ctx.surfaceTests;
    // A straight ray meets a straight surface once: only rounding could bring it back.
    if (ctx.justLeft == this) return false;
    // No diameter, or a ray along the surface (or without direction): nothing to meet.
    if (!(half > 0) || !(Vec.V != 0)) return false;
    const HReal t = -Vec.X / Vec.V;
    if (!(t > 0)) {
        // At or behind the start, it is met only by a ray that has just left another
        // component touching it there, as near as rounding puts that start.
        const TElement* left = ctx.justLeft;
        if (!left || left->Master == Master) return false;
        const HReal size = Larger(Larger(std::fabs(Vec.Y), half), PlacementSize());
        if (!(std::fabs(Vec.X) <= 2 * (size * kRoundingReach))) return false;
    }
    const HReal y = Vec.Y + t * Vec.U;
    if (!(std::fabs(y) <= half)) return false;
    cX = 0;
    cY = y;
    return true;
}

bool TIdealSurface::Leaving(HReal V, HReal U, HReal h, HReal& outV, HReal& outU) const {
    // Reflecting, the plane mirror's part turns the ray back along the axis first.
    HReal v = turn == Turn::Pass ? V : -V;
    // The slope changes by h/f: against the direction of travel through a lens, along +x
    // off a mirror.
    const HReal along = turn == Turn::Pass ? std::fabs(v) : v;
    const HReal q = h / focalLength;
    HReal u;
    if (std::isfinite(q)) {
        u = U - along * q;
    } else {
        // So short a focal length that h/f overflows: the same direction scaled by |f|.
        const HReal scale = std::fabs(focalLength);
        v = v * scale;
        u = U * scale - along * std::copysign(h, focalLength);
    }
    const HReal length = std::sqrt(V * V + U * U);
    const HReal leaving = std::sqrt(v * v + u * u);
    if (!(leaving > 0) || !std::isfinite(leaving) || !std::isfinite(length)) return false;
    if (leaving != length) {
        v = v * length / leaving;
        u = u * length / leaving;
    }
    if (!std::isfinite(v) || !std::isfinite(u)) return false;
    outV = v;
    outU = u;
    return true;
}

bool TIdealSurface::RespondAt(const PVec& VecInp, PVec& VecOut, HReal x, HReal y, LocalHit& hit) {
    HReal v = 0, u = 0;
    if (!Leaving(VecInp.V, VecInp.U, y, v, u)) return false;
    VecOut = VecInp;
    VecOut.X = x;
    VecOut.Y = y;
    VecOut.V = v;
    VecOut.U = u;
    hit.normalV = -1;
    hit.normalU = 0;
    hit.event = turn == Turn::Pass ? HitEvent::Refracted : HitEvent::Reflected;
    return true;
}

void TIdealSurface::Draw_Main(ColorType Color, StyleType Style, ThikType ThikNess) {
    Master->H_Line(0, -half, 0, half, Color, Style, ThikNess);
    const HReal a = std::min(kMarkLength, half / 2);
    if (!(a > 0)) return;
    const HReal side = focalLength > 0 ? 1 : -1;
    for (const HReal end : {half, -half}) {
        const HReal outward = end > 0 ? 1 : -1;
        if (turn == Turn::Pass) {
            // Arrowheads pointing out of the lens for a converging one, into it for a
            // diverging one.
            const HReal back = end - outward * side * a;
            Master->H_Line(0, end, -a, back, Color, Style, ThikNess);
            Master->H_Line(0, end, a, back, Color, Style, ThikNess);
        } else {
            // The ends bend towards the side the mirror is concave to.
            Master->H_Line(0, end, side * a, end, Color, Style, ThikNess);
        }
    }
}
