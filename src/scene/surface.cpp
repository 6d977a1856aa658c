// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/surface.h"

#include <cmath>

#include "foundation/fatal_error.h"
#include "foundation/glass_table.h"

TElement::TElement(PLumo cMaster, PTypeElement cTypeElement, PDeter cDeter)
    : Lumo(cMaster), TypeElement(cTypeElement) {
    Deter = cDeter;
}

TElement::~TElement() = default;

bool TElement::Intersection(const PVec& Vec, HReal& cX, HReal& cY, int&) {
    TraceContext ctx;
    return Intersection(Vec, cX, cY, ctx);
}

ResultType TElement::Result(PVec VecInp, PVec& VecOut, std::int16_t Ind1, std::int16_t Ind2) {
    TraceContext ctx;
    HReal x = 0, y = 0;
    if (!Intersection(VecInp, x, y, ctx)) return res_No;
    return ResultAt(VecInp, VecOut, Ind1, Ind2, x, y, ctx);
}

ResultType TElement::ResultAt(const PVec& VecInp, PVec& VecOut, std::int16_t Ind1,
                              std::int16_t Ind2, HReal x, HReal y, TraceContext& ctx) {
    // Coordinates beyond the extended range never become part of a ray's path.
    if (!std::isfinite(x) || !std::isfinite(y)) return res_No;
    LocalHit hit;
    hit.x = x, hit.y = y;
    hit.inV = VecInp.V, hit.inU = VecInp.U;
    ResultType res = res_Ok;
    PTypeElement type = TypeElement;
    if (BackType != 0) {
        PVec N = VecInp;
        Normal(N, x, y);
        if (N.V * VecInp.V + N.U * VecInp.U > 0) type = BackType;
    }
    switch (type) {
        case type_Reflection:
            ReflectAt(VecInp, VecOut, x, y, hit);
            hit.event = HitEvent::Reflected;
            break;
        case type_Refraction:
            RefractAt(VecInp, VecOut, Ind1, Ind2, x, y, hit, ctx);
            break;
        case type_End: {
            // The normal is asked only for the record; stopping needs none.
            PVec N = VecInp;  // Normal writes its point and direction (see ReflectAt)
            Normal(N, x, y);
            Norma(N, 1);
            hit.normalV = N.V, hit.normalU = N.U;
            VecOut.X = x;
            VecOut.Y = y;
            hit.event = HitEvent::Absorbed;
            res = res_End;
            break;
        }
        case type_Ideal:
            if (!RespondAt(VecInp, VecOut, x, y, hit)) return res_No;
            break;
        default:
            return res_No;
    }
    if (ctx.recorder) {
        if (res == res_Ok)
            hit.outV = VecOut.V, hit.outU = VecOut.U;
        else
            hit.outV = hit.inV, hit.outU = hit.inU;
        // Against the arriving ray, whichever way the shape's normal points.
        if (hit.normalV * hit.inV + hit.normalU * hit.inU > 0)
            hit.normalV = -hit.normalV, hit.normalU = -hit.normalU;
        if (hit.n1 == 0 && Ind1 >= 1 && VecInp.Color >= 1) {
            hit.n1 = GetIndOfRef(Ind1, VecInp.Color);
            hit.n2 = GetIndOfRef(Ind2, VecInp.Color);
        }
        hit.leaveX = res == res_Ok ? VecOut.X : x;
        hit.leaveY = res == res_Ok ? VecOut.Y : y;
        ctx.recorder->SurfaceHit(*this, ctx, hit);
    }
    if (res == res_Ok) ctx.justLeft = this;
    return res;
}

bool TElement::RespondAt(const PVec&, PVec&, HReal, HReal, LocalHit&) { return false; }

void TElement::Reflection(PVec VecInp, PVec& VecOut) {
    TraceContext ctx;
    ReflectionIn(VecInp, VecOut, ctx);
}

void TElement::ReflectionIn(const PVec& VecInp, PVec& VecOut, TraceContext& ctx) {
    HReal x = 0, y = 0;
    Intersection(VecInp, x, y, ctx);  // callers reflect only rays that meet the surface
    LocalHit ignored;
    ReflectAt(VecInp, VecOut, x, y, ignored);
}

void TElement::Refraction(PVec VecInp, PVec& VecOut, std::int16_t n1, std::int16_t n2) {
    HReal x = 0, y = 0;
    TraceContext ctx;
    if (!Intersection(VecInp, x, y, ctx)) H_Error(5);
    LocalHit ignored;
    RefractAt(VecInp, VecOut, n1, n2, x, y, ignored, ctx);
}

namespace {

// The direction's length lies within half of Zero of `length`, told from its square without
// the root: the check of a refracted ray then needs no root where it is plainly met. Below a
// length of 64 the rounding of the squares and of the root stays far within the other half of
// Zero. False (the root decides) near the bounds, for a NaN and beyond that range.
bool NearLength(const PVec& Vec, HReal length) {
    const HReal square = Vec.V * Vec.V + Vec.U * Vec.U;
    const HReal lo = length - Zero / 2, hi = length + Zero / 2;
    return lo > 0 && hi < 64 && square >= lo * lo && square <= hi * hi;
}

}  // namespace

void TElement::ReflectAt(const PVec& VecInp, PVec& VecOut, HReal x, HReal y, LocalHit& hit) {
    const PVec in = VecInp;  // VecOut may be the caller's copy of the incoming ray
    VecOut = in;
    // Normal writes its point and direction: the ray copied whole is cheaper to start from
    // than reals zeroed one by one.
    PVec N = in;
    Normal(N, x, y);
    Norma(N, 1);
    hit.normalV = N.V, hit.normalU = N.U;
    const HReal s = in.V * N.V + in.U * N.U;
    VecOut.V = in.V - s * 2 * N.V;
    VecOut.U = in.U - s * 2 * N.U;
    VecOut.X = x;
    VecOut.Y = y;
}

void TElement::RefractAt(const PVec& VecInp, PVec& VecOut, std::int16_t n1, std::int16_t n2,
                         HReal x, HReal y, LocalHit& hit, TraceContext& ctx) {
    const HReal Ind1 = GetIndOfRef(n1, VecInp.Color);
    const HReal Ind2 = GetIndOfRef(n2, VecInp.Color);
    hit.n1 = Ind1, hit.n2 = Ind2;
    hit.event = HitEvent::Refracted;
    const PVec in = VecInp;
    VecOut = in;
    PVec d = in;
    Norma(d, Ind1);
    PVec N = in;  // as in ReflectAt
    Normal(N, x, y);
    Norma(N, 1);
    hit.normalV = N.V, hit.normalU = N.U;
    const HReal s = d.V * N.V + d.U * N.U;
    if (std::fabs(s) < Zero) {
        // Grazing: the ray runs along the surface and keeps its direction.
        VecOut = d;
        Norma(VecOut, Ind2);
    } else {
        const HReal k = (Ind2 * Ind2 - Ind1 * Ind1) / (s * s) + 1;
        if (k < 0) {
            // Total internal reflection: the ray stays in its glass, mirrored about the point
            // where the rescaled ray meets the surface (as the reflection finds it).
            HReal rx = 0, ry = 0;
            Intersection(d, rx, ry, ctx);
            LocalHit ignored;
            ReflectAt(d, VecOut, rx, ry, ignored);
            hit.event = HitEvent::TotallyReflected;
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
    if (!NearLength(VecOut, Ind2) && std::fabs(Leng(VecOut) - Ind2) > Zero) H_Error(2);
}
