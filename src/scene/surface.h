// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One optical surface: it refracts (Snell's law in vector form), reflects or stops a ray.
// Its shape comes from the straight and arc surfaces.

#include <cmath>

#include "scene/bounding_box.h"
#include "scene/scene_object.h"
#include "scene/trace_context.h"

// The type of an ideal surface: none of the three a file may give a surface, so that no
// surface read from a file responds as it does.
inline constexpr PTypeElement type_Ideal = 4;

class TElement : public Lumo {
public:
    TElement(PLumo cMaster, PTypeElement cTypeElement, PDeter cDeter);
    ~TElement() override;

    // The single-ray operations, each a trace of its own (the pass counter plays no part).
    bool Intersection(const PVec& Vec, HReal& cX, HReal& cY, int& Num) final;
    // Ind1 is the glass the ray comes from, Ind2 the glass on the other side.
    ResultType Result(PVec VecInp, PVec& VecOut, std::int16_t Ind1, std::int16_t Ind2) override;
    void Refraction(PVec VecInp, PVec& VecOut, std::int16_t n1, std::int16_t n2) override;
    void Reflection(PVec VecInp, PVec& VecOut) override;

    // The intersection within a trace: true when Vec meets the surface ahead of its start.
    virtual bool Intersection(const PVec& Vec, HReal& cX, HReal& cY, TraceContext& ctx) = 0;
    // What the surface does with a ray that meets it at (x, y), the point its intersection
    // gave for that very ray: the same as Result without intersecting again.
    void ReflectionIn(const PVec& VecInp, PVec& VecOut, TraceContext& ctx);
    ResultType ResultAt(const PVec& VecInp, PVec& VecOut, std::int16_t Ind1, std::int16_t Ind2,
                        HReal x, HReal y, TraceContext& ctx);

    // Only types 1 to 3 act on rays; a surface of any other type is not hit by them.
    bool HasKnownType() const { return TypeElement >= type_Refraction && TypeElement <= type_End; }

    // A box that holds the whole surface; the group's bound is made of them.
    bool Bound(BoundBox& box) const {
        box = box_;
        return hasBox_;
    }

    PTypeElement TypeElement;
    // What the back acts as, where it differs from the front (a mirror silvered on one side):
    // the back is the side the normal points away from. 0: both sides alike.
    PTypeElement BackType = 0;

protected:
    // The response of an ideal surface (type_Ideal): false where it has none and the ray is
    // not hit. It writes VecOut (its point the hit) and, in `hit`, the normal and the event.
    virtual bool RespondAt(const PVec& VecInp, PVec& VecOut, HReal x, HReal y, LocalHit& hit);
    void SetBound(const BoxBuilder& b) { hasBox_ = b.Widened(box_); }
    // How far off a surface (relative to the coordinates' size) rounding alone can put a point
    // worked out to lie on it: ten million times the long double rounding of a coordinate.
    static constexpr HReal kRoundingReach = 1e-12L;
    // The larger coordinate of where the component lies. A ray that comes back to it from the
    // scene was moved out of its frame and into it again, rounded at that size. A NaN stays.
    HReal PlacementSize() const {
        if (!Master) return 0;
        return Larger(std::fabs(Master->Coord.X), std::fabs(Master->Coord.Y));
    }
    // Inline, unlike fmax; a NaN makes the size NaN, and then no start counts as on the
    // surface.
    static HReal Larger(HReal a, HReal b) { return a > b || a != a ? a : b; }

private:
    bool hasBox_ = false;
    BoundBox box_;

    // The same operations once the hit point (x, y) is known; `hit` learns the normal used.
    void ReflectAt(const PVec& VecInp, PVec& VecOut, HReal x, HReal y, LocalHit& hit);
    void RefractAt(const PVec& VecInp, PVec& VecOut, std::int16_t n1, std::int16_t n2, HReal x,
                   HReal y, LocalHit& hit, TraceContext& ctx);
};
