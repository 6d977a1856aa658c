#pragma once
// A body of one glass made of surfaces (or of other groups) in a local frame. It finds the
// slave a ray meets first and follows the ray inside itself until it leaves or stops.

#include <memory>
#include <vector>

#include "scene/bounding_box.h"
#include "scene/scene_object.h"

class TGroup : public Lumo {
public:
    explicit TGroup(PLumo cMaster);
    ~TGroup() override;

    // Builds a component of class T from the open scene file: its data, then its surfaces.
    template <class T>
    static std::unique_ptr<T> Load(PLumo M) {
        auto obj = std::make_unique<T>(M);
        obj->ReadComp();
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

    void H_Circle(HReal R, HReal cX, HReal cY, HReal A1, HReal A2, ColorType Color, StyleType Style,
                  ThikType Thik) override;
    void H_Line(HReal X1, HReal Y1, HReal X2, HReal Y2, ColorType Color, StyleType Style,
                ThikType Thik) override;
    bool Intersection(const PVec& Vec, HReal& cX, HReal& cY, int& Num) override;
    ResultType Result(PVec VecInp, PVec& VecOut, std::int16_t Ind1, std::int16_t Ind2) override;
    void Draw_Main(ColorType Color, StyleType Style, ThikType ThikNess) override;
    void Draw() override;
    void Draw_Hide() override;
    void Draw_Punktir() override;
    void MoveElem(int N, HReal dX, HReal dY) override;
    void RotateElem(int N, HReal dAl) override;
    bool MouseInt(HReal cX, HReal cY, int& Num) override;
    void ReadComp() override;
    void WriteComp() override;
    // Nearest hit among the slaves, ray and hit point in the local frame.
    virtual bool IntersectionSelf(const PVec& Vec, HReal& cX, HReal& cY, int& Num);

    // A box in the master's frame that holds every surface of the group; false when the group
    // has none.
    bool BoundInMaster(BoundBox& box) const;

    PIndOfRef Ind = 1;
    std::vector<std::unique_ptr<Lumo>> Slave;

protected:
    // To be called whenever the slave list changes other than through Insert and H_Reset.
    void SlavesChanged() {
        bound_.known = false;
        last_.valid = false;
    }

private:
    struct Turn {
        HReal A = 0, cosA = 1, sinA = 0;
    };
    const Turn& CurrentTurn() const;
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
    void ComputeBound() const;
    // True only when the bound shows that a ray in the local frame meets no surface.
    bool SurelyMissed(const PVec& Vec) const;
    // The nearest hit among slaves that are all bounded groups: they are asked in the order of
    // the nearest point of their bound, and the scan stops where no later one can be nearer.
    // Same answer as asking every slave, ties included. False when it does not apply (a slave
    // is a surface or has no bound); otherwise `hit` is the answer.
    bool NearestAmongBounded(const PVec& Vec, bool& hit, HReal& cX, HReal& cY, int& Num);
    struct Candidate {
        double nearest = 0;
        int index = 0;
    };
    std::vector<Candidate> candidates_;

    // A ray is asked about twice in a row — whether it meets the group, then what the group
    // does with it — so the last answer of a group of surfaces alone is kept. Such a group's
    // answer depends only on the ray in its own frame.
    struct LastAnswer {
        bool valid = false;
        bool probing = false;
        HReal X = 0, Y = 0, V = 0, U = 0;
        bool hit = false;
        HReal cX = 0, cY = 0;
        int Num = 0;
    };
    bool SurfacesOnly() const;
    bool NearestAmongAll(const PVec& Vec, HReal& cX, HReal& cY, int& Num);

    mutable Turn turn_;
    mutable LastAnswer last_;
    mutable Bound bound_;
};

// Converts a point of the frame of `frame` (a group) into world coordinates.
void ToWorldPoint(const Lumo* frame, HReal& x, HReal& y);
