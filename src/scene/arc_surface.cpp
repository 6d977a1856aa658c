// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/arc_surface.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry.h"

TCircle::TCircle(PLumo cMaster, PTypeElement cTypeElement, HReal cRad, HReal cAlBeg, HReal cAlEnd,
                 HReal cXc, HReal cYc)
    : TElement(cMaster, cTypeElement, det_Circle),
      Radius(cRad),
      AlBeg(cAlBeg),
      AlEnd(cAlEnd),
      Xc(cXc),
      Yc(cYc),
      range_(AlBeg, AlEnd),
      arcSize_(Larger(Larger(std::fabs(Xc), std::fabs(Yc)), Radius)),
      asArc_(Radius > 0) {
    BoxBuilder box;
    box.TakeArc(Xc, Yc, std::fabs(Radius), std::min(AlBeg, AlEnd), std::max(AlBeg, AlEnd));
    SetBound(box);
}

namespace {

// Where the arc test places a circle, relative to its radius: the squares of the centre's
// distance and of the radius it compares round by about the precision of an extended real
// each, and its point on the circle is the difference over twice the radius. Four times that.
constexpr HReal kArcTestPlacing = 0x1p-62L;

}  // namespace

bool TCircle::TooFlatToResolve(HReal radius, HReal halfChord) {
    const HReal r = std::fabs(radius), h = std::fabs(halfChord);
    if (!(r > 0) || !(h <= r)) return false;
    // The sagitta, without taking the root from the radius.
    const HReal sagitta = h * h / (r + std::sqrt(std::fmax(r * r - h * h, 0)));
    return sagitta <= r * kArcTestPlacing;
}

void TCircle::TraceAsChord(HReal x0, HReal y0, HReal x1, HReal y1) {
    chord_ = std::make_unique<TLine>(Master, x0, y0, x1 - x0, y1 - y0, TypeElement);
    asArc_ = false;
    BoxBuilder box;
    box.Take(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
    SetBound(box);
}

void TCircle::GetPoint(HReal& cX, HReal& cY) {
    if (chord_) return chord_->GetPoint(cX, cY);
    const HReal A = (AlBeg + AlEnd) / 2;
    cX = H_Cos(A) * Radius + Xc;
    cY = H_Sin(A) * Radius + Yc;
}

void TCircle::Normal(PVec& Vec, HReal cX, HReal cY) {
    if (chord_) return chord_->Normal(Vec, cX, cY);
    Vec.X = cX;
    Vec.Y = cY;
    Vec.V = (cX - Xc) * 2;
    Vec.U = (cY - Yc) * 2;
}

void TCircle::Draw_Main(ColorType Color, StyleType Style, ThikType ThikNess) {
    if (chord_) return chord_->Draw_Main(Color, Style, ThikNess);
    Master->H_Circle(Radius, Xc, Yc, AlBeg, AlEnd, Color, Style, ThikNess);
}

inline bool TCircle::StartsOnCircle(const PVec& Vec, HReal c, HReal placed) const {
    const HReal size = Larger(Larger(std::fabs(Vec.X), std::fabs(Vec.Y)), Larger(arcSize_, placed));
    return std::fabs(c) / Radius <= 2 * (size * kRoundingReach);
}

bool TCircle::Intersection(const PVec& Vec, HReal& cX, HReal& cY, TraceContext& ctx) {
    if (!asArc_) {
        // Straight, the chord just left is not met again (see TLine). An arc of radius 0 has
        // no normal to refract or reflect about.
        if (chord_ && ctx.justLeft != this) return chord_->Intersection(Vec, cX, cY, ctx);
        ++ctx.surfaceTests;
        return false;
    }
    ++ctx.surfaceTests;
    if (!HasKnownType() && !ctx.Probing()) return false;
    const HReal dx = Vec.X - Xc;
    const HReal dy = Vec.Y - Yc;
    const HReal a = Vec.V * Vec.V + Vec.U * Vec.U;
    const HReal b = (dx * Vec.V + dy * Vec.U) * 2;
    const HReal c = dx * dx + dy * dy - Radius * Radius;
    const HReal disc = b * b - (a * 4) * c;
    if (Eq(disc, 0) || disc < 0) return false;  // touching counts as missing
    const HReal root = std::sqrt(disc);
    const HReal t1 = (-b + root) / (a * 2);
    const HReal t2 = (-b - root) / (a * 2);
    const HReal x1 = Vec.V * t1 + Vec.X, y1 = Vec.U * t1 + Vec.Y;
    const HReal x2 = Vec.V * t2 + Vec.X, y2 = Vec.U * t2 + Vec.Y;
    // A ray that starts on the circle up to rounding has one root (the nearer to 0) at that
    // start itself, put off it by whatever the rounding makes of it: the more, the more nearly
    // the ray runs along the circle. After leaving this very arc, that root is no hit.
    bool start1 = false, start2 = false;
    if (ctx.justLeft == this && StartsOnCircle(Vec, c, PlacementSize())) {
        start1 = std::fabs(t1) <= std::fabs(t2);
        start2 = !start1;
    }
    // A root must lie ahead of the start and its point on the arc.
    const bool hit1 = !start1 && t1 >= 0 && !Eq(t1, 0) && range_.Holds(Xc, Yc, x1, y1);
    const bool hit2 = !start2 && t2 >= 0 && !Eq(t2, 0) && range_.Holds(Xc, Yc, x2, y2);
    bool met = false;
    if (hit1 || hit2) {
        bool first = hit1;
        if (hit1 && hit2) first = GetLen(x2, y2, Vec.X, Vec.Y) > GetLen(x1, y1, Vec.X, Vec.Y);
        cX = first ? x1 : x2;
        cY = first ? y1 : y2;
        met = !(Eq(cX, Vec.X) && Eq(cY, Vec.Y));
        if (met && hit1 && hit2) return true;  // the nearer root is met away from the start
    }
    // After leaving a surface of another component that touches the circle there, the ray
    // crosses the arc at its start: the nearer root is a hit, however near to 0 rounding puts
    // it, and before any other.
    const TElement* left = ctx.justLeft;
    if (left && left != this && left->Master != Master) {
        const bool nearer1 = std::fabs(t1) <= std::fabs(t2);
        const HReal t = nearer1 ? t1 : t2;
        // A nearer root ahead of the start and met is the hit, or off the arc, as it is.
        if ((!(t >= 0 && !Eq(t, 0)) || !met) && StartsOnCircle(Vec, c, 0)) {
            const HReal x = nearer1 ? x1 : x2, y = nearer1 ? y1 : y2;
            if (range_.Holds(Xc, Yc, x, y)) {
                cX = x, cY = y;
                return true;
            }
        }
    }
    return met;
}
