// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/line_surface.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry.h"

TLine::TLine(PLumo cMaster, HReal cXb, HReal cYb, HReal cVb, HReal cUb, PTypeElement TypeEl)
    : TElement(cMaster, TypeEl, det_Line) {
    Posi.X = cXb;
    Posi.Y = cYb;
    Posi.V = cVb;
    Posi.U = cUb;
    side10_ = Posi;
    Norma(side10_, 10);
    xEnd_ = Posi.X + Posi.V;
    yEnd_ = Posi.Y + Posi.U;
    hasLength_ = Leng(Posi) > 0;
    sideSize_ = Larger(Larger(std::fabs(Posi.X), std::fabs(Posi.Y)),
                       Larger(std::fabs(xEnd_), std::fabs(yEnd_)));
    BoxBuilder box;
    box.Take(std::min(Posi.X, xEnd_), std::min(Posi.Y, yEnd_), std::max(Posi.X, xEnd_),
             std::max(Posi.Y, yEnd_));
    SetBound(box);
}

void TLine::GetPoint(HReal& cX, HReal& cY) {
    cX = Posi.V / 2 + Posi.X;
    cY = Posi.U / 2 + Posi.Y;
}

void TLine::Normal(PVec& Vec, HReal cX, HReal cY) {
    Vec.X = cX;
    Vec.Y = cY;
    Vec.V = -Posi.U;
    Vec.U = Posi.V;
}

void TLine::Draw_Main(ColorType Color, StyleType Style, ThikType ThikNess) {
    Master->H_Line(Posi.X, Posi.Y, xEnd_, yEnd_, Color, Style, ThikNess);
}

namespace {

// The same real, down to the sign of a zero. Equal reals other than zeros have the same sign,
// so the sign bit, slow to reach in an x87 register, is read for zeros alone.
bool Same(HReal a, HReal b) { return a == b && (a != 0 || std::signbit(a) == std::signbit(b)); }

// The direction at length 10, kept in the context for the next side asked about the same
// direction: a pure memo, so the answer never depends on what was traced before.
const TraceContext::ScaledDirection& ScaledTo10(const PVec& Vec, TraceContext& ctx) {
    TraceContext::ScaledDirection& last = ctx.scaled;
    if (!last.known || !Same(Vec.V, last.V) || !Same(Vec.U, last.U) || (Vec.V == 0 && Vec.U == 0)) {
        PVec R = Vec;
        const bool hasLength = Lumo::Leng(R) > 0;
        Lumo::Norma(R, 10);
        last = {Vec.V, Vec.U, R.V, R.U, hasLength, true};
    }
    return last;
}

}  // namespace

inline bool TLine::CrossesAtStart(const PVec& R, HReal num, const TraceContext& ctx) const {
    const TElement* left = ctx.justLeft;
    if (!left || left->Master == Master) return false;
    const HReal size = Larger(Larger(std::fabs(R.X), std::fabs(R.Y)), sideSize_);
    return std::fabs(num) / 10 <= 2 * (size * kRoundingReach);
}

bool TLine::Intersection(const PVec& Vec, HReal& cX, HReal& cY, TraceContext& ctx) {
    ++ctx.surfaceTests;
    if (!HasKnownType() && !ctx.Probing()) return false;
    // A ray that has just left the side starts on it, and a straight ray meets a straight side
    // once: only rounding could make it meet the side again.
    if (ctx.justLeft == this) return false;
    // A side of zero length or a ray without direction has nothing to meet.
    const TraceContext::ScaledDirection& scaled = ScaledTo10(Vec, ctx);
    if (!hasLength_ || !scaled.hasLength) return false;
    PVec R = Vec;
    R.V = scaled.V10;
    R.U = scaled.U10;
    const PVec& S = side10_;
    if (std::fabs(R.V - S.V) < Zero && std::fabs(R.U - S.U) < Zero) return false;
    if (std::fabs(R.V + S.V) < Zero && std::fabs(R.U + S.U) < Zero) return false;
    const HReal den = R.V * S.U - R.U * S.V;
    if (den == 0) return false;
    const HReal num = (R.Y - S.Y) * S.V - (R.X - S.X) * S.U;
    // Same signs (and no NaN): the line lies ahead of the start. Behind the start or at it
    // (t <= 0) it is met only where the ray crosses there a side of another component it
    // starts on; otherwise it is refused without a division.
    const bool ahead = num > 0 ? den > 0 : num < 0 && den < 0;
    if (!ahead && !CrossesAtStart(R, num, ctx)) return false;
    HReal t = num / den;
    cX = t * R.V + R.X;
    cY = t * R.U + R.Y;
    if (!ahead) return Compare(cX, Posi.X, xEnd_) && Compare(cY, Posi.Y, yEnd_);
    // A ray that starts on the segment does not meet it again at its start.
    if (t < Zero && GetLen(cX, cY, R.X, R.Y) < 0.001L && !CrossesAtStart(R, num, ctx)) t = 0;
    return Compare(cX, Posi.X, xEnd_) && Compare(cY, Posi.Y, yEnd_) && t > 0;
}
