#pragma once
// One optical surface: it refracts (Snell's law in vector form), reflects or stops a ray.
// Its shape comes from the straight and arc surfaces.

#include "scene/bounding_box.h"
#include "scene/scene_object.h"

class TElement : public Lumo {
public:
    TElement(PLumo cMaster, PTypeElement cTypeElement, PDeter cDeter);
    ~TElement() override;

    // Ind1 is the glass the ray comes from, Ind2 the glass on the other side.
    ResultType Result(PVec VecInp, PVec& VecOut, std::int16_t Ind1, std::int16_t Ind2) override;
    void Refraction(PVec VecInp, PVec& VecOut, std::int16_t n1, std::int16_t n2) override;
    void Reflection(PVec VecInp, PVec& VecOut) override;

    // Only types 1 to 3 act on rays; a surface of any other type is not hit by them.
    bool HasKnownType() const { return TypeElement >= type_Refraction && TypeElement <= type_End; }

    // A box that holds the whole surface; the group's bound is made of them.
    bool Bound(BoundBox& box) const {
        box = box_;
        return hasBox_;
    }

    PTypeElement TypeElement;

protected:
    void SetBound(const BoxBuilder& b) { hasBox_ = b.Widened(box_); }

private:
    bool hasBox_ = false;
    BoundBox box_;

    // The same operations once the hit point (x, y) is known.
    void ReflectAt(const PVec& VecInp, PVec& VecOut, HReal x, HReal y);
    void RefractAt(const PVec& VecInp, PVec& VecOut, std::int16_t n1, std::int16_t n2, HReal x,
                   HReal y);
};

// Ray–surface intersection tests made so far, for the benchmarks.
extern std::uint64_t SurfaceTestCount;

// While an inside test runs, every surface answers its probes whatever its type.
class InsideTestScope {
public:
    InsideTestScope() { ++depth; }
    ~InsideTestScope() { --depth; }
    InsideTestScope(const InsideTestScope&) = delete;
    InsideTestScope& operator=(const InsideTestScope&) = delete;
    static bool Active() { return depth > 0; }

private:
    static inline int depth = 0;
};
