#include "scene/surface.h"

#include <cmath>

#include "foundation/fatal_error.h"
#include "foundation/glass_table.h"
#include "scene/group.h"
#include "scene/trace_observer.h"

SurfaceHitObserver* ActiveHitObserver = nullptr;
std::uint64_t SurfaceTestCount = 0;

TElement::TElement(PLumo cMaster, PTypeElement cTypeElement, PDeter cDeter)
    : Lumo(cMaster), TypeElement(cTypeElement) {
    Deter = cDeter;
}

TElement::~TElement() = default;

ResultType TElement::Result(PVec VecInp, PVec& VecOut, std::int16_t Ind1, std::int16_t Ind2) {
    HReal x = 0, y = 0;
    int num = 0;
    if (!Intersection(VecInp, x, y, num)) return res_No;
    // Coordinates beyond the extended range never become part of a ray's path.
    if (!std::isfinite(x) || !std::isfinite(y)) return res_No;
    if (ActiveHitObserver) {
        HReal wx = x, wy = y;
        ToWorldPoint(Master, wx, wy);
        ActiveHitObserver->SurfaceHit(wx, wy);
    }
    switch (TypeElement) {
        case type_Reflection:
            ReflectAt(VecInp, VecOut, x, y);
            return res_Ok;
        case type_Refraction:
            RefractAt(VecInp, VecOut, Ind1, Ind2, x, y);
            return res_Ok;
        case type_End:
            VecOut.X = x;
            VecOut.Y = y;
            return res_End;
        default:
            return res_No;
    }
}

void TElement::Reflection(PVec VecInp, PVec& VecOut) {
    HReal x = 0, y = 0;
    int num = 0;
    Intersection(VecInp, x, y, num);  // callers reflect only rays that meet the surface
    ReflectAt(VecInp, VecOut, x, y);
}

void TElement::Refraction(PVec VecInp, PVec& VecOut, std::int16_t n1, std::int16_t n2) {
    HReal x = 0, y = 0;
    int num = 0;
    if (!Intersection(VecInp, x, y, num)) H_Error(5);
    RefractAt(VecInp, VecOut, n1, n2, x, y);
}

void TElement::ReflectAt(const PVec& VecInp, PVec& VecOut, HReal x, HReal y) {
    const PVec in = VecInp;  // VecOut may be the caller's copy of the incoming ray
    VecOut = in;
    PVec N;
    Normal(N, x, y);
    Norma(N, 1);
    const HReal s = in.V * N.V + in.U * N.U;
    VecOut.V = in.V - s * 2 * N.V;
    VecOut.U = in.U - s * 2 * N.U;
    VecOut.X = x;
    VecOut.Y = y;
}

void TElement::RefractAt(const PVec& VecInp, PVec& VecOut, std::int16_t n1, std::int16_t n2,
                         HReal x, HReal y) {
    const HReal Ind1 = GetIndOfRef(n1, VecInp.Color);
    const HReal Ind2 = GetIndOfRef(n2, VecInp.Color);
    const PVec in = VecInp;
    VecOut = in;
    PVec d = in;
    Norma(d, Ind1);
    PVec N;
    Normal(N, x, y);
    Norma(N, 1);
    const HReal s = d.V * N.V + d.U * N.U;
    if (std::fabs(s) < Zero) {
        // Grazing: the ray runs along the surface and keeps its direction.
        VecOut = d;
        Norma(VecOut, Ind2);
    } else {
        const HReal k = (Ind2 * Ind2 - Ind1 * Ind1) / (s * s) + 1;
        if (k < 0) {
            // Total internal reflection: the ray stays in its glass, mirrored.
            Reflection(d, VecOut);
            return;
        }
        const HReal m = (std::sqrt(k) - 1) * s;
        N.V = N.V * m;
        N.U = N.U * m;
        VecOut.V = d.V + N.V;
        VecOut.U = d.U + N.U;
    }
    VecOut.X = x;
    VecOut.Y = y;
    if (std::fabs(Leng(VecOut) - Ind2) > Zero) H_Error(2);
}
