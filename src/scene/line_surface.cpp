#include "scene/line_surface.h"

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

bool TLine::Intersection(const PVec& Vec, HReal& cX, HReal& cY, int&) {
    // A side of zero length or a ray without direction has nothing to meet.
    if (!hasLength_ || !(Leng(Vec) > 0)) return false;
    if (!HasKnownType() && !InsideTestScope::Active()) return false;
    PVec R = Vec;
    Norma(R, 10);
    const PVec& S = side10_;
    if (std::fabs(R.V - S.V) < Zero && std::fabs(R.U - S.U) < Zero) return false;
    if (std::fabs(R.V + S.V) < Zero && std::fabs(R.U + S.U) < Zero) return false;
    const HReal den = R.V * S.U - R.U * S.V;
    if (den == 0) return false;
    HReal t = ((R.Y - S.Y) * S.V - (R.X - S.X) * S.U) / den;
    cX = t * R.V + R.X;
    cY = t * R.U + R.Y;
    // A ray that starts on the segment does not meet it again at its start.
    if (GetLen(cX, cY, R.X, R.Y) < 0.001L && t < Zero) t = 0;
    return Compare(cX, Posi.X, xEnd_) && Compare(cY, Posi.Y, yEnd_) && t > 0;
}
