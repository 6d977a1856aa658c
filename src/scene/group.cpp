// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/group.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "foundation/real_bits.h"
#include "scene/arc_surface.h"
#include "scene/line_surface.h"
#include "scene/surface.h"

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

void TGroup::SlavesChanged() {
    parts_.clear();
    parts_.reserve(Slave.size());
    for (const auto& s : Slave) {
        Part p;
        p.surface = dynamic_cast<TElement*>(s.get());
        if (!p.surface) p.group = dynamic_cast<TGroup*>(s.get());
        p.line = dynamic_cast<TLine*>(p.surface);
        p.arc = dynamic_cast<TCircle*>(p.surface);
        if (p.group) p.group->masterGroup_ = this;
        parts_.push_back(p);
    }
    bound_.known = false;
    bound_.placed = false;
    bool surfacesOnly = true;
    for (const Part& p : parts_) surfacesOnly = surfacesOnly && p.surface;
    // The index is built when the slaves are settled.
    search_ = surfacesOnly ? Search::Surfaces : Search::Scan;
    // A surface's box is fixed when it is made.
    surfaceBoxes_.Clear();
    bool boxed = surfacesOnly && static_cast<int>(parts_.size()) <= kSurfaceColumnsUpTo;
    for (const Part& p : parts_) {
        BoundBox box;
        boxed = boxed && p.surface->Bound(box);
        if (boxed) surfaceBoxes_.Add(box);
    }
    if (!boxed) surfaceBoxes_.Clear();
}

bool TGroup::PartsCurrent() const {
    if (parts_.size() != Slave.size()) return false;
    for (std::size_t i = 0; i < Slave.size(); ++i) {
        const Lumo* s = Slave[i].get();
        if (s != parts_[i].surface && s != parts_[i].group) return false;
    }
    return true;
}

void TGroup::Settle() {
    if (!PartsCurrent()) SlavesChanged();
    if (turn_.A != Coord.A)
        turn_ = Turn{Coord.A, H_Cos(TurnAngle(Coord.A)), H_Sin(TurnAngle(Coord.A))};
    for (const Part& p : parts_)
        if (p.group) p.group->Settle();
    if (!bound_.known) ComputeBound();
    PlaceBound();
    IndexSlaves();
}

bool TGroup::IsMedium() const {
    for (const auto& s : Slave) {
        const auto* surface = dynamic_cast<const TElement*>(s.get());
        if (surface && surface->TypeElement == type_Refraction) return true;
    }
    return false;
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
    Master->H_Circle(R, x, y, A1 + TurnAngle(Coord.A), A2 + TurnAngle(Coord.A), Color, Style, Thik);
}

namespace {

// The very same placement, read as bytes: no x87 load for the search that asks it of every
// component it tries. A zero of the other sign counts as another place, and the bound is
// placed afresh, to the same box.
bool SamePlace(const PCoord& a, const PCoord& b) {
    return SameBits(a.X, b.X) && SameBits(a.Y, b.Y) && SameBits(a.A, b.A);
}

}  // namespace

bool TGroup::LocalBound(BoundBox& local) const {
    if (!PartsCurrent()) return false;
    BoxBuilder all;
    for (const Part& p : parts_) {
        BoundBox box;
        // Nested groups, and surfaces beyond the doubles: no bound, every ray is asked.
        if (!p.surface || !p.surface->Bound(box)) return false;
        all.TakeBox(box);
    }
    return all.Widened(local);
}

bool TGroup::PlacedBound(const BoundBox& l, BoundBox& inMaster) const {
    // The local box's corners, placed; widened again for the rounding of the turn.
    BoxBuilder placed;
    for (const HReal x : {HReal(l.minX), HReal(l.maxX)})
        for (const HReal y : {HReal(l.minY), HReal(l.maxY)}) {
            HReal px, py;
            GetRealCoord(x, y, px, py);
            placed.TakePoint(px, py);
        }
    return placed.Widened(inMaster);
}

void TGroup::ComputeBound() {
    bound_ = Bound{};
    bound_.known = true;
    bound_.valid = LocalBound(bound_.local);
}

void TGroup::PlaceBound() {
    if (!bound_.valid) return;
    if (bound_.placed && SamePlace(bound_.placedAt, Coord)) return;
    bound_.placed = PlacedBound(bound_.local, bound_.inMaster);
    bound_.placedAt = Coord;
}

bool TGroup::Bounded(const PVec& Vec) const {
    return bound_.known && bound_.valid && !(Vec.V == 0 && Vec.U == 0);
}

bool TGroup::SettledBoundInMaster(BoundBox& box) const {
    if (!bound_.known || !bound_.valid || !bound_.placed || !SamePlace(bound_.placedAt, Coord))
        return false;
    box = bound_.inMaster;
    return true;
}

bool TGroup::BoundInMaster(BoundBox& box) const {
    if (SettledBoundInMaster(box)) return true;
    BoundBox local;
    return LocalBound(local) && PlacedBound(local, box);
}

namespace {

// Below this many slaves asking each one is as fast as ordering them.
constexpr int kOrderFrom = 4;

// The point's distance from the ray's start is surely below the start value of a search,
// 1e200: each coordinate differs by less than 1e99 (false for a NaN or an infinity).
bool WithinReach(HReal x, HReal y, const PVec& from) {
    return std::fabs(x - from.X) < 1e99L && std::fabs(y - from.Y) < 1e99L;
}

bool SameBox(const BoundBox& a, const BoundBox& b) {
    return a.minX == b.minX && a.minY == b.minY && a.maxX == b.maxX && a.maxY == b.maxY;
}

}  // namespace

bool TGroup::SurfaceIntersection(const Part& p, const PVec& Vec, HReal& x, HReal& y,
                                 TraceContext& ctx) {
    if (p.line) return p.line->Intersection(Vec, x, y, ctx);
    if (p.arc) return p.arc->Intersection(Vec, x, y, ctx);
    return p.surface->Intersection(Vec, x, y, ctx);
}

bool TGroup::SlaveIntersection(int i, const PVec& Vec, HReal& x, HReal& y, Found& inner,
                               TraceContext& ctx) {
    const Part& p = parts_[static_cast<std::size_t>(i)];
    if (p.surface) return SurfaceIntersection(p, Vec, x, y, ctx);
    if (p.group) return p.group->Intersection(Vec, x, y, inner, ctx);
    int ignored = 0;
    return Slave[static_cast<std::size_t>(i)]->Intersection(Vec, x, y, ignored);
}

void TGroup::IndexSlaves() {
    if (search_ == Search::Surfaces) return;
    if (GetCount() < kOrderFrom) {
        search_ = Search::Scan;
        return;
    }
    // A slave group without slaves (a light source) is met by no ray: it is left out of the
    // index, which holds the others in their order, so that ties still go to the lower one.
    std::vector<BoundBox> boxes;
    std::vector<int> indexed;
    boxes.reserve(parts_.size());
    indexed.reserve(parts_.size());
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        const TGroup* g = parts_[i].group;
        if (g && g->Slave.empty()) continue;
        BoundBox box;
        if (!g || !g->SettledBoundInMaster(box)) {
            search_ = Search::Scan;
            return;
        }
        boxes.push_back(box);
        indexed.push_back(static_cast<int>(i));
    }
    bool same = search_ == Search::Indexed && indexedFrom_ == GetCount() && indexed == indexed_;
    for (std::size_t k = 0; same && k < boxes.size(); ++k)
        same = SameBox(boxes[k], index_.Box(static_cast<int>(k)));
    if (same) return;  // nothing inserted, deleted or moved since it was built
    index_.Build(std::move(boxes));
    indexed_ = std::move(indexed);
    indexedFrom_ = GetCount();
    search_ = Search::Indexed;
}

bool TGroup::NearestAmongBounded(const PVec& Vec, bool& hit, Found& found, TraceContext& ctx) {
    if (indexedFrom_ != GetCount() || index_.Count() != static_cast<int>(indexed_.size()))
        return false;
    bool current = true;
    HReal x = 0, y = 0;
    Found inner;
    const int winner = index_.Nearest(
        Vec,
        [&](int k, HReal& dist) {
            const int i = indexed_[static_cast<std::size_t>(k)];
            // A slave moved since the index was built (and not settled since) is not to be
            // trusted: the search is then left to the plain scan.
            BoundBox box;
            const TGroup* slave = parts_[static_cast<std::size_t>(i)].group;
            if (!slave->SettledBoundInMaster(box) || !SameBox(box, index_.Box(k))) current = false;
            if (!current) return false;
            // A slave that is hit writes the whole of `inner`.
            if (!SlaveIntersection(i, Vec, x, y, inner, ctx)) return false;
            dist = GetLen(x, y, Vec.X, Vec.Y);
            return true;
        },
        [&](int k) {
            found =
                Found{x, y, indexed_[static_cast<std::size_t>(k)], inner.x, inner.y, inner.index};
        });
    if (!current) return false;
    hit = winner >= 0;
    return true;
}

bool TGroup::NearestSurface(const PVec& Vec, const SlabRay* slab, Found& found, Found& kept,
                            TraceContext& ctx) {
    // The points are read only once a surface has written them.
    HReal best = 1e200L, bestX, bestY, x, y;
    int winner = -1;
    bool measured = true;  // best is the winner's distance, or the start value with none
    // A surface whose box the ray cannot reach has no hit to offer.
    const bool boxed = ctx.shortcuts && !(Vec.V == 0 && Vec.U == 0);
    SlabRay own;
    if (boxed && !slab) {
        own = SlabRay(Vec);
        slab = &own;
    }
    const int count = GetCount();
    // Every box at once when the surfaces' boxes stand side by side.
    const bool columns = boxed && surfaceBoxes_.Count() == count;
    double tNear[kSurfaceColumnsUpTo];
    const std::uint32_t reach = columns ? surfaceBoxes_.Reach(*slab, tNear) : 0;
    // With the columns only the surfaces whose box the ray reaches are visited, in order.
    for (int i = columns ? BoxColumns::FirstOf(reach) : 0; i < count;
         i = columns ? BoxColumns::NextOf(reach, i) : i + 1) {
        const Part& part = parts_[static_cast<std::size_t>(i)];
        if (!columns && boxed) {
            BoundBox box;
            double t = 0;
            if (part.surface->Bound(box) && !SlabReach(*slab, box, t)) continue;
        }
        if (!SurfaceIntersection(part, Vec, x, y, ctx)) continue;
        if (winner < 0 && WithinReach(x, y, Vec)) {
            // The first hit wins over the start value whatever its distance, which is worked
            // out only once another hit is to be compared with it.
            winner = i;
            bestX = x, bestY = y;
            measured = false;
            continue;
        }
        if (!measured) best = GetLen(bestX, bestY, Vec.X, Vec.Y), measured = true;
        const HReal dist = GetLen(x, y, Vec.X, Vec.Y);
        if (dist < best) {
            best = dist;
            winner = i;
            bestX = x, bestY = y;
        }
    }
    if (winner < 0) return false;
    // Both written from the reals at hand: a copy of one just written would wait for it.
    // Their inner points stay unset, as the inner index says.
    found.x = bestX, found.y = bestY, found.index = winner, found.innerIndex = -1;
    kept.x = bestX, kept.y = bestY, kept.index = winner, kept.innerIndex = -1;
    return true;
}

bool TGroup::NearestAmongAll(const PVec& Vec, Found& found, TraceContext& ctx) {
    const int count = GetCount();
    HReal best = 1e200L;
    int winner = -1;
    // A surface whose box the ray cannot reach has no hit to offer.
    const bool boxed = ctx.shortcuts && !(Vec.V == 0 && Vec.U == 0);
    std::optional<SlabRay> ray;
    HReal x = 0, y = 0;
    Found inner;  // written whole by a slave group that is hit
    for (int i = 0; i < count; ++i) {
        const TElement* surface = parts_[static_cast<std::size_t>(i)].surface;
        if (boxed && surface) {
            if (!ray) ray.emplace(Vec);
            BoundBox box;
            double t = 0;
            if (surface->Bound(box) && !SlabReach(*ray, box, t)) continue;
        }
        if (!SlaveIntersection(i, Vec, x, y, inner, ctx)) continue;
        const HReal dist = GetLen(x, y, Vec.X, Vec.Y);
        if (dist < best) {
            best = dist;
            winner = i;
            found = parts_[static_cast<std::size_t>(i)].group
                        ? Found{x, y, winner, inner.x, inner.y, inner.index}
                        : Found::At(x, y, winner);
        }
    }
    return winner >= 0;
}

bool TGroup::IntersectionSelf(const PVec& Vec, Found& found, TraceContext& ctx) {
    return IntersectionSelf(Vec, nullptr, found, ctx);
}

bool TGroup::KeptSearch(const PVec& Vec, bool& hit, Found& found, const TraceContext& ctx) const {
    const TraceContext::LastSearch& last = ctx.lastSearch;
    if (last.group != this || last.probing != ctx.Probing() || last.justLeft != ctx.justLeft ||
        last.ray.X != Vec.X || last.ray.Y != Vec.Y || last.ray.V != Vec.V || last.ray.U != Vec.U)
        return false;
    hit = last.hit;
    if (hit) found = last.found;
    return true;
}

bool TGroup::KeptNearestSurface(const PVec& Vec, const SlabRay* slab, Found& found,
                                TraceContext& ctx) {
    TraceContext::LastSearch& last = ctx.lastSearch;
    const bool hit = NearestSurface(Vec, slab, found, last.found, ctx);
    // The ray copied whole: its reals move as bytes, not through the x87.
    last.group = this;
    last.probing = ctx.Probing();
    last.justLeft = ctx.justLeft;
    last.ray = Vec;
    last.hit = hit;
    return hit;
}

bool TGroup::IntersectionSelf(const PVec& Vec, const SlabRay* slab, Found& found,
                              TraceContext& ctx) {
    if (parts_.size() != Slave.size()) return false;  // a slave list changed behind its back
    if (!ctx.shortcuts) return NearestAmongAll(Vec, found, ctx);
    bool hit = false;
    switch (search_) {
        case Search::Surfaces:
            if (KeptSearch(Vec, hit, found, ctx)) return hit;
            return KeptNearestSurface(Vec, slab, found, ctx);
        case Search::Indexed:
            if (NearestAmongBounded(Vec, hit, found, ctx)) return hit;
            break;
        case Search::Scan:
            break;
    }
    return NearestAmongAll(Vec, found, ctx);
}

bool TGroup::Intersection(const PVec& Vec, HReal& cX, HReal& cY, Found& own, TraceContext& ctx) {
    // Copied whole first: cheaper than zeroing its reals to overwrite them.
    PVec local = Vec;
    GetVirtualVec(local, local);
    // A group of surfaces asked again about the ray it last answered (the one that just left
    // it) answers before its box is tried: the box could only agree.
    const bool surfaces =
        ctx.shortcuts && search_ == Search::Surfaces && parts_.size() == Slave.size();
    bool kept = false;
    if (surfaces && KeptSearch(local, kept, own, ctx)) {
        if (!kept) return false;
        GetRealCoord(own.x, own.y, cX, cY);
        return true;
    }
    SlabRay slab;
    const SlabRay* prepared = nullptr;
    if (ctx.shortcuts && Bounded(local)) {
        // A ray that cannot reach the box meets no surface; prepared for the box, it serves
        // the boxes of the surfaces too.
        slab = SlabRay(local);
        prepared = &slab;
        double t = 0;
        if (!SlabReach(slab, bound_.local, t)) return false;
    }
    // The kept answer was just asked for: it is not asked again.
    if (!(surfaces ? KeptNearestSurface(local, prepared, own, ctx)
                   : IntersectionSelf(local, prepared, own, ctx)))
        return false;
    GetRealCoord(own.x, own.y, cX, cY);
    return true;
}

ResultType TGroup::SlaveResult(const Found& found, const PVec& R, PVec& VecOut, std::int16_t Ind1,
                               std::int16_t Ind2, TraceContext& ctx) {
    const Part& p = parts_[static_cast<std::size_t>(found.index)];
    // The root's slaves are the components of the scene, theirs are surfaces.
    if (Master == this)
        ctx.component = found.index;
    else
        ctx.surface = found.index;
    if (p.surface) {
        ctx.frame = this;
        return p.surface->ResultAt(R, VecOut, Ind1, Ind2, found.x, found.y, ctx);
    }
    if (p.group) {
        const Found inner = found.Inner();
        return p.group->Result(R, VecOut, Ind1, Ind2, inner.index >= 0 ? &inner : nullptr, ctx);
    }
    return Slave[static_cast<std::size_t>(found.index)]->Result(R, VecOut, Ind1, Ind2);
}

bool TGroup::Crosses(const Found& found, const PVec& in, const PVec& out) const {
    PVec N;
    Slave[static_cast<std::size_t>(found.index)]->Normal(N, found.x, found.y);
    const HReal before = in.V * N.V + in.U * N.U, after = out.V * N.V + out.U * N.U;
    return (before > 0 && after > 0) || (before < 0 && after < 0);
}

ResultType TGroup::Result(const PVec& VecInp, PVec& VecOut, std::int16_t Ind1, std::int16_t,
                          const Found* known, TraceContext& ctx) {
    PVec R = VecInp;
    GetVirtualVec(R, R);
    const std::int16_t outer = Ind1;
    const std::int16_t own = Ind;
    Found found;
    if (known)
        found = *known;
    else if (!IntersectionSelf(R, found, ctx))
        return res_No;
    if (ctx.drawing) H_Line(R.X, R.Y, found.x, found.y, R.Color, style_Ray, thik_Ray);
    // The first hit enters the body; every later one leaves it. A body that follows the
    // ray's crossings is left only by a hit from inside: each crossing changes the side.
    const bool component = Master != this;
    if (component) ctx.entering = true;
    ResultType res = SlaveResult(found, R, VecOut, outer, own, ctx);
    bool inside = !followsCrossings || (res == res_Ok && Crosses(found, R, VecOut));
    while (res == res_Ok) {
        R = VecOut;
        if (!IntersectionSelf(R, found, ctx)) break;
        ctx.KolvoProh = ctx.KolvoProh + 1;
        if (ctx.KolvoProh >= MaxKolvo) {
            ctx.limitReached = true;
            return res_No;
        }
        if (ctx.drawing) H_Line(R.X, R.Y, found.x, found.y, R.Color, style_Ray, thik_Ray);
        if (component) ctx.entering = false;
        res = inside ? SlaveResult(found, R, VecOut, own, outer, ctx)
                     : SlaveResult(found, R, VecOut, outer, own, ctx);
        if (followsCrossings && res == res_Ok && Crosses(found, R, VecOut)) inside = !inside;
    }
    GetRealVec(VecOut, VecOut);
    return res;
}

namespace {

// A trace of the single-ray operations: it counts in KolvoProh and draws as it goes.
struct SingleTrace {
    TraceContext ctx;
    SingleTrace() {
        ctx.KolvoProh = KolvoProh;
        ctx.drawing = true;
    }
    ~SingleTrace() { KolvoProh = ctx.KolvoProh; }
};

}  // namespace

bool TGroup::IntersectionSelf(const PVec& Vec, HReal& cX, HReal& cY, int& Num) {
    Settle();
    SingleTrace t;
    Found found;
    if (!IntersectionSelf(Vec, found, t.ctx)) return false;
    cX = found.x, cY = found.y, Num = found.index;
    return true;
}

bool TGroup::Intersection(const PVec& Vec, HReal& cX, HReal& cY, int& Num) {
    Settle();
    SingleTrace t;
    Found own;
    if (!Intersection(Vec, cX, cY, own, t.ctx)) return false;
    Num = own.index;
    return true;
}

ResultType TGroup::Result(PVec VecInp, PVec& VecOut, std::int16_t Ind1, std::int16_t Ind2) {
    Settle();
    SingleTrace t;
    return Result(VecInp, VecOut, Ind1, Ind2, nullptr, t.ctx);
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
    Settle();
}

void TGroup::RotateElem(int N, HReal dAl) {
    Lumo* s = GetEl(N);
    s->Draw_Hide();
    TurnSlave(N, dAl);
    s->Draw_Punktir();
}

void TGroup::TurnSlave(int N, HReal dAl) {
    Lumo* s = GetEl(N);
    HReal A = s->Coord.A;
    if (A > 360) A = A - 360;
    s->Coord.A = A + dAl;
    if (TGroup* g = parts_[static_cast<std::size_t>(N)].group) g->Settle();
}

bool TGroup::MouseInt(HReal cX, HReal cY, int&) {
    Settle();
    TraceContext ctx;
    const InsideTestScope probing(ctx);
    HReal px, py;
    GetVirtualCoord(cX, cY, px, py);
    for (std::size_t i = 0; i < Slave.size(); ++i) {
        Lumo& s = *Slave[i];
        HReal mx, my;
        s.GetPoint(mx, my);
        PVec probe;
        MakeVec(px, py, mx, my, col_1, probe);
        HReal x, y;
        PVec reflected;
        ctx.justLeft = nullptr;
        if (TElement* surface = parts_[i].surface) {
            if (!surface->Intersection(probe, x, y, ctx)) return false;
            surface->ReflectionIn(probe, reflected, ctx);
            ctx.justLeft = surface;
        } else {
            int n = 0;
            if (!s.Intersection(probe, x, y, n)) return false;
            s.Reflection(probe, reflected);
        }
        Found found;
        if (!IntersectionSelf(reflected, found, ctx)) return false;
    }
    return true;
}
