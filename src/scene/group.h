// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A body of one glass made of surfaces (or of other groups) in a local frame. It finds the
// slave a ray meets first and follows the ray inside itself until it leaves or stops.

#include <memory>
#include <vector>

#include "foundation/geometry.h"
#include "scene/bounding_box.h"
#include "scene/component_index.h"
#include "scene/scene_object.h"
#include "scene/trace_context.h"

class TCircle;
class TElement;
class TLine;

class TGroup : public Lumo {
public:
    explicit TGroup(PLumo cMaster);
    ~TGroup() override;

    // Builds a component of class T from the file F, open for reading: its data, then its
    // surfaces.
    template <class T>
    static std::unique_ptr<T> Load(PLumo M, TextFile& F) {
        auto obj = std::make_unique<T>(M);
        obj->ReadComp(F);
        obj->InitSlave();
        return obj;
    }

    void H_Reset();
    // New slaves go to index 0; every scan runs from index 0, so the newest wins ties.
    void Insert(std::unique_ptr<Lumo> P);
    Lumo* GetEl(int I) const { return Slave[static_cast<std::size_t>(I)].get(); }
    int GetCount() const { return static_cast<int>(Slave.size()); }

    // Parent frame to local frame and back: the origin is Coord.X, Coord.Y and the local axes
    // are turned by Coord.A (degrees, clockwise on the screen).
    void GetVirtualVec(const PVec& VecInp, PVec& VecOut) const;
    void GetRealVec(const PVec& VecInp, PVec& VecOut) const;
    void GetRealCoord(HReal X1, HReal Y1, HReal& X2, HReal& Y2) const;
    void GetVirtualCoord(HReal X1, HReal Y1, HReal& X2, HReal& Y2) const;
    // The direction part of GetRealVec alone.
    void GetRealDirection(HReal V1, HReal U1, HReal& V2, HReal& U2) const;

    void H_Circle(HReal R, HReal cX, HReal cY, HReal A1, HReal A2, ColorType Color, StyleType Style,
                  ThikType Thik) override;
    void H_Line(HReal X1, HReal Y1, HReal X2, HReal Y2, ColorType Color, StyleType Style,
                ThikType Thik) override;
    // The single-ray operations, each a trace of its own that counts passes in KolvoProh and
    // draws through the master.
    bool Intersection(const PVec& Vec, HReal& cX, HReal& cY, int& Num) override;
    ResultType Result(PVec VecInp, PVec& VecOut, std::int16_t Ind1, std::int16_t Ind2) override;
    void Draw_Main(ColorType Color, StyleType Style, ThikType ThikNess) override;
    void Draw() override;
    void Draw_Hide() override;
    void Draw_Punktir() override;
    void MoveElem(int N, HReal dX, HReal dY) override;
    void RotateElem(int N, HReal dAl) override;
    // RotateElem's turn of slave N alone, with nothing erased or drawn.
    void TurnSlave(int N, HReal dAl);
    bool MouseInt(HReal cX, HReal cY, int& Num) override;
    void ReadComp(TextFile& F) override;
    void WriteComp(TextFile& F) override;
    // Nearest hit among the slaves, ray and hit point in the local frame.
    virtual bool IntersectionSelf(const PVec& Vec, HReal& cX, HReal& cY, int& Num);

    // What a group's search found (see GroupHit).
    using Found = GroupHit;
    // The same operations within a trace. The scene is only read; everything the trace
    // changes is in ctx. `known`, when given, is what IntersectionSelf found for this ray.
    bool Intersection(const PVec& Vec, HReal& cX, HReal& cY, Found& own, TraceContext& ctx);
    bool IntersectionSelf(const PVec& Vec, Found& found, TraceContext& ctx);
    ResultType Result(const PVec& VecInp, PVec& VecOut, std::int16_t Ind1, std::int16_t Ind2,
                      const Found* known, TraceContext& ctx);

    // Brings the group's kept answers (its turn, its bounds, its parts) up to date with its
    // placement and its slaves, and those of every slave group: called before a trace, and
    // wherever the placement changes. A trace never writes them; one that finds them out of
    // date works them out afresh and gets the same bits.
    void Settle();

    // Whether the component is a body of its glass that a ray can be inside: it has a surface
    // that refracts. Mirrors, stops and screens are not.
    virtual bool IsMedium() const;

    // The master as a group, or null when it is none; the root is its own master.
    const TGroup* MasterGroup() const {
        if (masterGroup_ && static_cast<const Lumo*>(masterGroup_) == Master) return masterGroup_;
        return dynamic_cast<const TGroup*>(Master);
    }

    // A box in the master's frame that holds every surface of the group; false when the group
    // has none.
    bool BoundInMaster(BoundBox& box) const;

    PIndOfRef Ind = 1;
    std::vector<std::unique_ptr<Lumo>> Slave;

protected:
    // To be called whenever the slave list changes.
    void SlavesChanged();
    // Whether the ray is inside follows its crossings of the surfaces (a body that is not
    // convex); otherwise the first hit enters and every later one leaves.
    bool followsCrossings = false;

private:
    // The slaves by their real type: exactly one of the two is set.
    struct Part {
        TElement* surface = nullptr;
        TGroup* group = nullptr;
        // The surface by its shape, when it is one of the two: asked without a virtual call.
        TLine* line = nullptr;
        TCircle* arc = nullptr;
    };
    // Part i's surface asked about the ray within a trace.
    static bool SurfaceIntersection(const Part& p, const PVec& Vec, HReal& x, HReal& y,
                                    TraceContext& ctx);
    bool PartsCurrent() const;

    struct Turn {
        HReal A = 0, cosA = 1, sinA = 0;
    };
    // The kept turn if it is the current one, otherwise `scratch` filled afresh.
    const Turn& TurnFor(Turn& scratch) const {
        if (turn_.A == Coord.A) return turn_;
        scratch = Turn{Coord.A, H_Cos(TurnAngle(Coord.A)), H_Sin(TurnAngle(Coord.A))};
        return scratch;
    }

    // A box in the local frame that holds every surface, widened far beyond any rounding; it
    // lets a ray that passes far away be refused without asking each surface. Exact: it only
    // refuses rays that no surface would accept.
    struct Bound {
        bool valid = false;
        bool known = false;
        BoundBox local;
        // The same box as seen from the master, for the placement it was worked out at.
        bool placed = false;
        PCoord placedAt;
        BoundBox inMaster;
    };
    bool LocalBound(BoundBox& local) const;
    bool PlacedBound(const BoundBox& local, BoundBox& inMaster) const;
    void ComputeBound();
    void PlaceBound();
    // The kept box in the master's frame, only if it is that of the current placement: what a
    // trace may use without working anything out.
    bool SettledBoundInMaster(BoundBox& box) const;
    // Whether the bound can refuse a ray in the local frame: it is known and the ray has a
    // direction.
    bool Bounded(const PVec& Vec) const;
    // The nearest hit among slaves that are all bounded groups: they are asked nearest bound
    // first through the index of their boxes, and the search stops where no later one can be
    // nearer. Same answer as asking every slave, ties included. False when it does not apply
    // (a slave is a surface or has no bound, or the index is not up to date); otherwise `hit`
    // is the answer.
    bool NearestAmongBounded(const PVec& Vec, bool& hit, Found& found, TraceContext& ctx);
    // Builds the index of the slaves' boxes anew when a slave was inserted, deleted or moved.
    void IndexSlaves();
    bool NearestAmongAll(const PVec& Vec, Found& found, TraceContext& ctx);
    // The same when every slave is a surface; `slab`, when given, is Vec prepared for boxes.
    // A hit is written to both found and kept.
    bool NearestSurface(const PVec& Vec, const SlabRay* slab, Found& found, Found& kept,
                        TraceContext& ctx);
    bool IntersectionSelf(const PVec& Vec, const SlabRay* slab, Found& found, TraceContext& ctx);
    // NearestSurface, its answer kept as the last search of the context.
    bool KeptNearestSurface(const PVec& Vec, const SlabRay* slab, Found& found, TraceContext& ctx);
    // The kept answer of this group of surfaces for the very ray Vec, if it is the one kept.
    bool KeptSearch(const PVec& Vec, bool& hit, Found& found, const TraceContext& ctx) const;
    // Asks slave i about a ray in this group's frame.
    bool SlaveIntersection(int i, const PVec& Vec, HReal& x, HReal& y, Found& inner,
                           TraceContext& ctx);
    // The ray passed through the surface of `found` (it did not turn back from it).
    bool Crosses(const Found& found, const PVec& in, const PVec& out) const;
    ResultType SlaveResult(const Found& found, const PVec& R, PVec& VecOut, std::int16_t Ind1,
                           std::int16_t Ind2, TraceContext& ctx);

    std::vector<Part> parts_;
    // How the slave a ray meets first is searched, chosen when the slaves or their places
    // change, so that a search asks nothing else of the group.
    enum class Search : std::uint8_t {
        Surfaces,  // every part is a surface: the kept answer, then every surface its box reaches
        Indexed,   // index_ holds the slaves' boxes as they were last settled
        Scan,      // every slave asked in turn
    };
    Search search_ = Search::Surfaces;
    // The boxes of a few surfaces side by side, when every part is a surface with a box.
    static constexpr int kSurfaceColumnsUpTo = 16;
    BoxColumns surfaceBoxes_;
    ComponentIndex index_;
    // The slaves index_ holds, by their place among the slaves, lowest first; and how many
    // slaves there were when it was built.
    std::vector<int> indexed_;
    int indexedFrom_ = -1;
    Turn turn_;
    Bound bound_;
    // The group that last took this one among its slaves; it is the master while both agree.
    const TGroup* masterGroup_ = nullptr;
};

inline void TGroup::GetVirtualCoord(HReal X1, HReal Y1, HReal& X2, HReal& Y2) const {
    const HReal dx = X1 - Coord.X;
    const HReal dy = Y1 - Coord.Y;
    if (Coord.A == 0) {
        X2 = dx;
        Y2 = dy;
        return;
    }
    Turn scratch;
    const Turn& t = TurnFor(scratch);
    X2 = dx * t.cosA + dy * t.sinA;
    Y2 = dy * t.cosA - dx * t.sinA;
}

inline void TGroup::GetRealCoord(HReal X1, HReal Y1, HReal& X2, HReal& Y2) const {
    if (Coord.A == 0) {
        X2 = X1 + Coord.X;
        Y2 = Y1 + Coord.Y;
        return;
    }
    Turn scratch;
    const Turn& t = TurnFor(scratch);
    const HReal x = X1 * t.cosA - Y1 * t.sinA;
    const HReal y = X1 * t.sinA + Y1 * t.cosA;
    X2 = x + Coord.X;
    Y2 = y + Coord.Y;
}

inline void TGroup::GetVirtualVec(const PVec& VecInp, PVec& VecOut) const {
    const HReal V = VecInp.V, U = VecInp.U;  // VecOut may be VecInp
    VecOut.Color = VecInp.Color;
    GetVirtualCoord(VecInp.X, VecInp.Y, VecOut.X, VecOut.Y);
    VecOut.V = V;
    VecOut.U = U;
    if (Coord.A != 0) {
        Turn scratch;
        const Turn& t = TurnFor(scratch);
        VecOut.V = V * t.cosA + U * t.sinA;
        VecOut.U = U * t.cosA - V * t.sinA;
    }
}

inline void TGroup::GetRealDirection(HReal V, HReal U, HReal& V2, HReal& U2) const {
    V2 = V;
    U2 = U;
    if (Coord.A != 0) {
        Turn scratch;
        const Turn& t = TurnFor(scratch);
        V2 = V * t.cosA - U * t.sinA;
        U2 = V * t.sinA + U * t.cosA;
    }
}

inline void TGroup::GetRealVec(const PVec& VecInp, PVec& VecOut) const {
    const HReal V = VecInp.V, U = VecInp.U;
    VecOut.Color = VecInp.Color;
    GetRealCoord(VecInp.X, VecInp.Y, VecOut.X, VecOut.Y);
    GetRealDirection(V, U, VecOut.V, VecOut.U);
}
