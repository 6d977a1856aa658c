#include "scene/group.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry.h"
#include "scene/arc_surface.h"
#include "scene/line_surface.h"
#include "scene/surface.h"

TGroup::TGroup(PLumo cMaster) : Lumo(cMaster) {}

TGroup::~TGroup() { H_Reset(); }

void TGroup::H_Reset() {
    for (auto& s : Slave) s.reset();
    Slave.clear();
    bound_.known = false;
}

void TGroup::Insert(std::unique_ptr<Lumo> P) {
    Slave.insert(Slave.begin(), std::move(P));
    bound_.known = false;
}

const TGroup::Turn& TGroup::CurrentTurn() const {
    if (turn_.A != Coord.A) {
        turn_.A = Coord.A;
        turn_.cosA = H_Cos(Coord.A);
        turn_.sinA = H_Sin(Coord.A);
    }
    return turn_;
}

void TGroup::GetVirtualCoord(HReal X1, HReal Y1, HReal& X2, HReal& Y2) const {
    const HReal dx = X1 - Coord.X;
    const HReal dy = Y1 - Coord.Y;
    if (Coord.A == 0) {
        X2 = dx;
        Y2 = dy;
        return;
    }
    const Turn& t = CurrentTurn();
    X2 = dx * t.cosA + dy * t.sinA;
    Y2 = dy * t.cosA - dx * t.sinA;
}

void TGroup::GetRealCoord(HReal X1, HReal Y1, HReal& X2, HReal& Y2) const {
    if (Coord.A == 0) {
        X2 = X1 + Coord.X;
        Y2 = Y1 + Coord.Y;
        return;
    }
    const Turn& t = CurrentTurn();
    const HReal x = X1 * t.cosA - Y1 * t.sinA;
    const HReal y = X1 * t.sinA + Y1 * t.cosA;
    X2 = x + Coord.X;
    Y2 = y + Coord.Y;
}

void TGroup::GetVirtualVec(const PVec& VecInp, PVec& VecOut) const {
    const PVec in = VecInp;
    VecOut = in;
    GetVirtualCoord(in.X, in.Y, VecOut.X, VecOut.Y);
    if (Coord.A != 0) {
        const Turn& t = CurrentTurn();
        VecOut.V = in.V * t.cosA + in.U * t.sinA;
        VecOut.U = in.U * t.cosA - in.V * t.sinA;
    }
}

void TGroup::GetRealVec(const PVec& VecInp, PVec& VecOut) const {
    const PVec in = VecInp;
    VecOut = in;
    GetRealCoord(in.X, in.Y, VecOut.X, VecOut.Y);
    if (Coord.A != 0) {
        const Turn& t = CurrentTurn();
        VecOut.V = in.V * t.cosA - in.U * t.sinA;
        VecOut.U = in.V * t.sinA + in.U * t.cosA;
    }
}

void TGroup::H_Line(HReal X1, HReal Y1, HReal X2, HReal Y2, ColorType Color, StyleType Style,
                    ThikType Thik) {
    HReal x1, y1, x2, y2;
    GetRealCoord(X1, Y1, x1, y1);
    GetRealCoord(X2, Y2, x2, y2);
    Master->H_Line(x1, y1, x2, y2, Color, Style, Thik);
}

void TGroup::H_Circle(HReal R, HReal cX, HReal cY, HReal A1, HReal A2, ColorType Color,
                      StyleType Style, ThikType Thik) {
    HReal x, y;
    GetRealCoord(cX, cY, x, y);
    Master->H_Circle(R, x, y, A1 + Coord.A, A2 + Coord.A, Color, Style, Thik);
}

void TGroup::ComputeBound() const {
    bound_ = Bound{};
    bound_.known = true;
    HReal minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    const auto take = [&](HReal x0, HReal y0, HReal x1, HReal y1) {
        if (!any) {
            minX = x0, minY = y0, maxX = x1, maxY = y1;
            any = true;
        }
        minX = std::min(minX, x0), minY = std::min(minY, y0);
        maxX = std::max(maxX, x1), maxY = std::max(maxY, y1);
    };
    for (const auto& s : Slave) {
        if (s->Deter == det_Line) {
            const PVec& p = static_cast<const TLine&>(*s).Posi;
            take(std::min(p.X, p.X + p.V), std::min(p.Y, p.Y + p.U), std::max(p.X, p.X + p.V),
                 std::max(p.Y, p.Y + p.U));
        } else if (s->Deter == det_Circle) {
            const auto& c = static_cast<const TCircle&>(*s);
            const HReal r = std::fabs(c.Radius);
            take(c.Xc - r, c.Yc - r, c.Xc + r, c.Yc + r);
        } else {
            return;  // nested groups: no bound, every ray is asked through
        }
    }
    if (!any) return;
    const HReal cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
    const HReal half = GetLen(minX, minY, maxX, maxY) / 2;
    if (!std::isfinite(half)) return;
    bound_.Xc = cx;
    bound_.Yc = cy;
    // Far wider than any rounding of the surface tests and the 1e-15 tolerances.
    bound_.R = half * (1 + 1e-9L) + 1e-6L;
    bound_.valid = true;
}

bool TGroup::MayBeHit(const PVec& Vec) const {
    if (!bound_.known) ComputeBound();
    if (!bound_.valid) return true;
    const HReal len = Leng(Vec);
    if (!(len > 0)) return true;
    const HReal dx = bound_.Xc - Vec.X, dy = bound_.Yc - Vec.Y;
    const HReal along = (dx * Vec.V + dy * Vec.U) / len;
    const HReal across = (dy * Vec.V - dx * Vec.U) / len;
    const HReal slack = bound_.R + (std::fabs(dx) + std::fabs(dy)) * 1e-12L;
    if (std::fabs(across) > slack) return false;  // the ray's line passes outside the circle
    if (along < -slack) return false;             // the whole circle lies behind the start
    return true;
}

bool TGroup::IntersectionSelf(const PVec& Vec, HReal& cX, HReal& cY, int& Num) {
    HReal best = 1e200L;
    int winner = -1;
    HReal wx = 0, wy = 0;
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        HReal x = 0, y = 0;
        int ignored = 0;
        if (!Slave[static_cast<std::size_t>(i)]->Intersection(Vec, x, y, ignored)) continue;
        const HReal dist = GetLen(x, y, Vec.X, Vec.Y);
        if (dist < best) {
            best = dist;
            winner = i;
            wx = x;
            wy = y;
        }
    }
    if (winner < 0) return false;
    cX = wx;
    cY = wy;
    Num = winner;
    return true;
}

bool TGroup::Intersection(const PVec& Vec, HReal& cX, HReal& cY, int& Num) {
    PVec local;
    GetVirtualVec(Vec, local);
    if (!MayBeHit(local)) return false;
    HReal x, y;
    if (!IntersectionSelf(local, x, y, Num)) return false;
    GetRealCoord(x, y, cX, cY);
    return true;
}

ResultType TGroup::Result(PVec VecInp, PVec& VecOut, std::int16_t Ind1, std::int16_t) {
    PVec R;
    GetVirtualVec(VecInp, R);
    const std::int16_t outer = Ind1;
    const std::int16_t own = Ind;
    HReal x = 0, y = 0;
    int n = 0;
    if (!IntersectionSelf(R, x, y, n)) return res_No;
    H_Line(R.X, R.Y, x, y, R.Color, style_Ray, thik_Ray);
    // The first hit enters the body; every later one leaves it.
    ResultType res = GetEl(n)->Result(R, VecOut, outer, own);
    while (res == res_Ok) {
        R = VecOut;
        if (!IntersectionSelf(R, x, y, n)) break;
        KolvoProh = KolvoProh + 1;
        if (KolvoProh >= MaxKolvo) return res_No;
        H_Line(R.X, R.Y, x, y, R.Color, style_Ray, thik_Ray);
        res = GetEl(n)->Result(R, VecOut, own, outer);
    }
    GetRealVec(VecOut, VecOut);
    return res;
}

void TGroup::Draw_Main(ColorType Color, StyleType Style, ThikType ThikNess) {
    for (auto& s : Slave) s->Draw_Main(Color, Style, ThikNess);
}

void TGroup::Draw() {
    for (auto& s : Slave) s->Draw();
}

void TGroup::Draw_Hide() {
    for (auto& s : Slave) s->Draw_Hide();
}

void TGroup::Draw_Punktir() {
    for (auto& s : Slave) s->Draw_Punktir();
}

void TGroup::MoveElem(int, HReal dX, HReal dY) {
    Coord.X += dX;
    Coord.Y += dY;
}

void TGroup::RotateElem(int N, HReal dAl) {
    Lumo* s = GetEl(N);
    s->Draw_Hide();
    HReal A = s->Coord.A;
    if (A > 360) A = A - 360;
    s->Coord.A = A + dAl;
    s->Draw_Punktir();
}

bool TGroup::MouseInt(HReal cX, HReal cY, int&) {
    const InsideTestScope probing;
    HReal px, py;
    GetVirtualCoord(cX, cY, px, py);
    for (auto& s : Slave) {
        HReal mx, my;
        s->GetPoint(mx, my);
        PVec probe;
        MakeVec(px, py, mx, my, col_1, probe);
        HReal x, y;
        int n = 0;
        if (!s->Intersection(probe, x, y, n)) return false;
        PVec reflected;
        s->Reflection(probe, reflected);
        if (!IntersectionSelf(reflected, x, y, n)) return false;
    }
    return true;
}

void ToWorldPoint(const Lumo* frame, HReal& x, HReal& y) {
    // Every master is a group; the root is its own master.
    while (frame) {
        const auto* g = static_cast<const TGroup*>(frame);
        g->GetRealCoord(x, y, x, y);
        if (g->Master == g) break;
        frame = g->Master;
    }
}
