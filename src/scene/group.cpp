#include "scene/group.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry.h"
#include "scene/surface.h"

namespace {

bool IsSurface(const Lumo& obj) { return obj.Deter == det_Line || obj.Deter == det_Circle; }

}  // namespace

TGroup::TGroup(PLumo cMaster) : Lumo(cMaster) {}

TGroup::~TGroup() { H_Reset(); }

void TGroup::H_Reset() {
    for (auto& s : Slave) s.reset();
    Slave.clear();
    SlavesChanged();
}

void TGroup::Insert(std::unique_ptr<Lumo> P) {
    Slave.insert(Slave.begin(), std::move(P));
    SlavesChanged();
}

const TGroup::Turn& TGroup::CurrentTurn() const {
    if (turn_.A != Coord.A) {
        turn_.A = Coord.A;
        turn_.cosA = H_Cos(TurnAngle(Coord.A));
        turn_.sinA = H_Sin(TurnAngle(Coord.A));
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
    Master->H_Circle(R, x, y, A1 + TurnAngle(Coord.A), A2 + TurnAngle(Coord.A), Color, Style,
                     Thik);
}

void TGroup::ComputeBound() const {
    bound_ = Bound{};
    bound_.known = true;
    BoxBuilder all;
    for (const auto& s : Slave) {
        BoundBox box;
        // Nested groups, and surfaces beyond the doubles: no bound, every ray is asked.
        if (!IsSurface(*s) || !static_cast<const TElement&>(*s).Bound(box)) return;
        all.TakeBox(box);
    }
    bound_.valid = all.Widened(bound_.local);
}

bool TGroup::SurelyMissed(const PVec& Vec) const {
    if (!bound_.known) ComputeBound();
    if (!bound_.valid || (Vec.V == 0 && Vec.U == 0)) return false;
    double t = 0;
    return !SlabReach(SlabRay(Vec), bound_.local, t);
}

bool TGroup::BoundInMaster(BoundBox& box) const {
    if (!bound_.known) ComputeBound();
    if (!bound_.valid) return false;
    if (!bound_.placed || bound_.placedAt.X != Coord.X || bound_.placedAt.Y != Coord.Y ||
        bound_.placedAt.A != Coord.A) {
        // The local box's corners, placed; widened again for the rounding of the turn.
        const BoundBox& l = bound_.local;
        BoxBuilder placed;
        for (const HReal x : {HReal(l.minX), HReal(l.maxX)})
            for (const HReal y : {HReal(l.minY), HReal(l.maxY)}) {
                HReal px, py;
                GetRealCoord(x, y, px, py);
                placed.TakePoint(px, py);
            }
        if (!placed.Widened(bound_.inMaster)) return false;
        bound_.placedAt = Coord;
        bound_.placed = true;
    }
    box = bound_.inMaster;
    return true;
}

namespace {

// Below this many slaves asking each one is as fast as ordering them.
constexpr int kOrderFrom = 4;

}  // namespace

bool TGroup::NearestAmongBounded(const PVec& Vec, bool& hit, HReal& cX, HReal& cY, int& Num) {
    const HReal len = Leng(Vec);
    if (!(len > 0)) return false;
    candidates_.clear();
    const SlabRay ray(Vec);
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        const Lumo& slave = *GetEl(i);
        BoundBox box;
        if (IsSurface(slave) || !static_cast<const TGroup&>(slave).BoundInMaster(box)) return false;
        double t = 0;
        if (!SlabReach(ray, box, t)) continue;
        // From units of the direction to distances, with room for rounding.
        const double d = t * static_cast<double>(len);
        candidates_.push_back({d - (d + 1) * 1e-7, i});
    }
    std::sort(candidates_.begin(), candidates_.end(),
              [](const Candidate& a, const Candidate& b) { return a.nearest < b.nearest; });
    HReal best = 1e200L;
    int winner = -1;
    HReal wx = 0, wy = 0;
    for (const Candidate& c : candidates_) {
        if (c.nearest > best) break;
        HReal x = 0, y = 0;
        int ignored = 0;
        if (!GetEl(c.index)->Intersection(Vec, x, y, ignored)) continue;
        const HReal dist = GetLen(x, y, Vec.X, Vec.Y);
        if (dist < best || (dist == best && c.index < winner)) {
            best = dist;
            winner = c.index;
            wx = x;
            wy = y;
        }
    }
    hit = winner >= 0;
    if (hit) {
        cX = wx;
        cY = wy;
        Num = winner;
    }
    return true;
}

bool TGroup::SurfacesOnly() const {
    for (const auto& s : Slave)
        if (!IsSurface(*s)) return false;
    return true;
}

bool TGroup::IntersectionSelf(const PVec& Vec, HReal& cX, HReal& cY, int& Num) {
    if (!ExactShortcuts) return NearestAmongAll(Vec, cX, cY, Num);
    const bool probing = InsideTestScope::Active();
    if (last_.valid && last_.probing == probing && last_.X == Vec.X && last_.Y == Vec.Y &&
        last_.V == Vec.V && last_.U == Vec.U) {
        if (last_.hit) cX = last_.cX, cY = last_.cY, Num = last_.Num;
        return last_.hit;
    }
    bool hit = false;
    if (GetCount() >= kOrderFrom && NearestAmongBounded(Vec, hit, cX, cY, Num)) return hit;
    hit = NearestAmongAll(Vec, cX, cY, Num);
    if (SurfacesOnly()) {
        last_ = LastAnswer{true, probing, Vec.X, Vec.Y, Vec.V, Vec.U, hit, cX, cY, Num};
    }
    return hit;
}

bool TGroup::NearestAmongAll(const PVec& Vec, HReal& cX, HReal& cY, int& Num) {
    const int count = GetCount();
    HReal best = 1e200L;
    int winner = -1;
    HReal wx = 0, wy = 0;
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
    if (ExactShortcuts && SurelyMissed(local)) return false;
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
