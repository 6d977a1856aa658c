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
      Yc(cYc) {
    BoxBuilder box;
    box.TakeArc(Xc, Yc, std::fabs(Radius), std::min(AlBeg, AlEnd), std::max(AlBeg, AlEnd));
    SetBound(box);
}

void TCircle::GetPoint(HReal& cX, HReal& cY) {
    const HReal A = (AlBeg + AlEnd) / 2;
    cX = H_Cos(A) * Radius + Xc;
    cY = H_Sin(A) * Radius + Yc;
}

void TCircle::Normal(PVec& Vec, HReal cX, HReal cY) {
    Vec.X = cX;
    Vec.Y = cY;
    Vec.V = (cX - Xc) * 2;
    Vec.U = (cY - Yc) * 2;
}

void TCircle::Draw_Main(ColorType Color, StyleType Style, ThikType ThikNess) {
    Master->H_Circle(Radius, Xc, Yc, AlBeg, AlEnd, Color, Style, ThikNess);
}

namespace {

// False only when the direction of (Bx, By) from the centre, as GetAngle gives it, cannot lie
// within lo..hi: the quadrant alone decides, so most far-side roots need no arctangent.
bool AngleMayLieIn(HReal Bx, HReal By, HReal lo, HReal hi) {
    if (Eq(By, 0) || Eq(Bx, 0)) return true;  // an axis direction: GetAngle is cheap there
    HReal qlo, qhi;
    if (Bx > 0) {
        qlo = By > 0 ? 0 : -90;
        qhi = By > 0 ? 90 : 0;
    } else {
        qlo = By > 0 ? 90 : 180;
        qhi = By > 0 ? 180 : 270;
    }
    const HReal slack = 1e-6L;
    return !(qhi < lo - slack || qlo > hi + slack);
}

bool OnArc(HReal Xc, HReal Yc, HReal x, HReal y, HReal AlBeg, HReal AlEnd) {
    const HReal lo = AlBeg < AlEnd ? AlBeg : AlEnd, hi = AlBeg < AlEnd ? AlEnd : AlBeg;
    if (!AngleMayLieIn(x - Xc, y - Yc, lo, hi)) return false;
    return Compare(GetAngle(Xc, Yc, x, y), AlBeg, AlEnd);
}

}  // namespace

bool TCircle::Intersection(const PVec& Vec, HReal& cX, HReal& cY, int&) {
    ++SurfaceTestCount;
    // An arc of radius 0 has no normal to refract or reflect about.
    if (!(Radius > 0)) return false;
    if (!HasKnownType() && !InsideTestScope::Active()) return false;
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
    // A root must lie ahead of the start and its point on the arc.
    const bool hit1 = t1 >= 0 && !Eq(t1, 0) && OnArc(Xc, Yc, x1, y1, AlBeg, AlEnd);
    const bool hit2 = t2 >= 0 && !Eq(t2, 0) && OnArc(Xc, Yc, x2, y2, AlBeg, AlEnd);
    if (!hit1 && !hit2) return false;
    bool first = hit1;
    if (hit1 && hit2) first = GetLen(x2, y2, Vec.X, Vec.Y) > GetLen(x1, y1, Vec.X, Vec.Y);
    cX = first ? x1 : x2;
    cY = first ? y1 : y2;
    return !(Eq(cX, Vec.X) && Eq(cY, Vec.Y));
}
