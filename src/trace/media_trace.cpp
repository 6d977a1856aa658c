// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/media_trace.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/geometry.h"
#include "foundation/glass_table.h"
#include "scene/scene_root.h"
#include "scene/surface.h"

namespace {

using Found = TGroup::Found;

// The unit normal of a component's surface at a point of its frame, turned into the root's.
bool RootNormal(const TGroup& component, TElement& surface, HReal x, HReal y, HReal& nv,
                HReal& nu) {
    PVec N;
    surface.Normal(N, x, y);
    component.GetRealDirection(N.V, N.U, nv, nu);
    const HReal length = std::hypot(nv, nu);
    if (!(length > 0) || !std::isfinite(length)) return false;
    nv /= length, nu /= length;
    return true;
}

class MediaWalk {
public:
    MediaWalk(TLumoApp& app, TraceContext& ctx) : app_(app), media_(app.Media()), ctx_(ctx) {}

    void Start(HReal x, HReal y) { media_.Holding(x, y, inside_); }

    // What the surface of `found` does with R (in the root's frame), VecOut in the root's
    // frame as well.
    ResultType Step(const Found& found, const PVec& R, PVec& VecOut) {
        TGroup* component = app_.Component(found.index);
        TElement* surface = nullptr;
        if (media_.Meets(found.index) && found.innerIndex >= 0)
            surface = dynamic_cast<TElement*>(component->GetEl(found.innerIndex));
        if (!surface) {
            // A body that meets no other lies in air; a mirror, a stop or a screen is no
            // medium and leaves the ray in the one it is in.
            crossed_.clear();
            ctx_.component = found.index;
            const std::int16_t around = GlassOf(media_.Innermost(inside_));
            const Found inner = found.Inner();
            return component->Result(R, VecOut, around, around, inner.index >= 0 ? &inner : nullptr,
                                     ctx_);
        }
        return Cross(found, *component, *surface, R, VecOut);
    }

    // The nearest hit of R, the surfaces just crossed refusing one at its start.
    bool Next(const PVec& R, Found& found) {
        if (crossed_.empty()) return app_.IntersectionSelf(R, found, ctx_);
        HReal best = 0;
        bool hit = false;
        for (int i = 0; i < app_.GetCount(); ++i) {
            HReal x, y;
            Found own;
            if (!Ask(i, R, x, y, own)) continue;
            const HReal dist = GetLen(x, y, R.X, R.Y);
            if (!hit || dist < best) {
                best = dist;
                hit = true;
                found = Found{x, y, i, own.x, own.y, own.index};
            }
        }
        return hit;
    }

private:
    // A surface of another medium that the ray crosses together with the one it hit.
    struct Crossed {
        int component;
        const TElement* surface;
    };

    std::int16_t GlassOf(int component) const {
        if (component < 0) return 1;
        const PIndOfRef glass = app_.Component(component)->Ind;
        return IsGlassNumber(glass) ? glass : std::int16_t(1);
    }

    // Component i asked about R; a surface just crossed with the last hit is to it the one
    // the ray has just left.
    bool Ask(int i, const PVec& R, HReal& x, HReal& y, Found& own) {
        const TElement* left = ctx_.justLeft;
        for (const Crossed& c : crossed_)
            if (c.component == i) ctx_.justLeft = c.surface;
        const bool hit = app_.Component(i)->Intersection(R, x, y, own, ctx_);
        ctx_.justLeft = left;
        return hit;
    }

    // The surfaces of other media that meet R where it meets `found`'s and run along it there.
    void RunningTogether(const Found& found, const TGroup& component, TElement& surface,
                         const PVec& R, std::vector<Crossed>& with) {
        with.clear();
        HReal nv, nu;
        if (!RootNormal(component, surface, found.innerX, found.innerY, nv, nu)) return;
        const HReal size = std::max(
            {HReal(1), std::fabs(found.x), std::fabs(found.y), std::fabs(R.X), std::fabs(R.Y)});
        const HReal near = SceneMedia::kContact * size;
        for (int d = 0; d < app_.GetCount(); ++d) {
            if (d == found.index || !media_.Meets(d)) continue;
            HReal x, y;
            Found own;
            if (!Ask(d, R, x, y, own) || own.index < 0) continue;
            if (!(GetLen(x, y, found.x, found.y) <= near)) continue;
            TGroup* other = app_.Component(d);
            auto* theirs = dynamic_cast<TElement*>(other->GetEl(own.index));
            HReal mv, mu;
            if (!theirs || !RootNormal(*other, *theirs, own.x, own.y, mv, mu)) continue;
            if (std::fabs(nv * mu - nu * mv) <= SceneMedia::kContact) with.push_back({d, theirs});
        }
    }

    ResultType Cross(const Found& found, TGroup& component, TElement& surface, const PVec& R,
                     PVec& VecOut) {
        RunningTogether(found, component, surface, R, together_);
        beyond_ = inside_;
        beyond_.resize(static_cast<std::size_t>(app_.GetCount()), 0);
        const auto flip = [&](int i) {
            char& in = beyond_[static_cast<std::size_t>(i)];
            in = in ? 0 : 1;
        };
        flip(found.index);
        for (const Crossed& c : together_) flip(c.component);
        const std::int16_t n1 = GlassOf(media_.Innermost(inside_));
        const std::int16_t n2 = GlassOf(media_.Innermost(beyond_));
        PVec local = R;
        component.GetVirtualVec(local, local);
        ctx_.component = found.index;
        ctx_.surface = found.innerIndex;
        ctx_.entering = static_cast<std::size_t>(found.index) >= inside_.size() ||
                        !inside_[static_cast<std::size_t>(found.index)];
        ctx_.frame = &component;
        const ResultType res =
            surface.ResultAt(local, VecOut, n1, n2, found.innerX, found.innerY, ctx_);
        if (res == res_Ok && surface.TypeElement == type_Refraction) {
            // Only a ray that went on through the surface is in the media beyond it.
            PVec N;
            surface.Normal(N, found.innerX, found.innerY);
            const HReal before = local.V * N.V + local.U * N.U;
            const HReal after = VecOut.V * N.V + VecOut.U * N.U;
            if ((before > 0 && after > 0) || (before < 0 && after < 0)) inside_.swap(beyond_);
        }
        // Whatever the ray did there, it starts on every one of them.
        crossed_ = together_;
        component.GetRealVec(VecOut, VecOut);
        return res;
    }

    TLumoApp& app_;
    const SceneMedia& media_;
    TraceContext& ctx_;
    std::vector<char> inside_;  // the media that meet another and hold the ray
    std::vector<char> beyond_;  // the same on the far side of the surface met
    std::vector<Crossed> crossed_, together_;
};

}  // namespace

ResultType ResultThroughMedia(TLumoApp& App, const PVec& VecInp, PVec& VecOut,
                              const TGroup::Found& first, TraceContext& ctx) {
    PVec R = VecInp;
    App.GetVirtualVec(R, R);
    MediaWalk walk(App, ctx);
    walk.Start(R.X, R.Y);
    Found found = first;
    if (ctx.drawing) App.H_Line(R.X, R.Y, found.x, found.y, R.Color, style_Ray, thik_Ray);
    ResultType res = walk.Step(found, R, VecOut);
    while (res == res_Ok) {
        R = VecOut;
        if (!walk.Next(R, found)) break;
        ctx.KolvoProh = ctx.KolvoProh + 1;
        if (ctx.KolvoProh >= MaxKolvo) {
            ctx.limitReached = true;
            return res_No;
        }
        if (ctx.drawing) App.H_Line(R.X, R.Y, found.x, found.y, R.Color, style_Ray, thik_Ray);
        res = walk.Step(found, R, VecOut);
    }
    App.GetRealVec(VecOut, VecOut);
    return res;
}
