// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/ray_tracer.h"

#include "foundation/real_bits.h"
#include "scene/scene_root.h"
#include "scene/surface.h"
#include "trace/media_trace.h"

namespace {

// Turns the surfaces' hits into world records on the ray's path.
class PathRecorder : public HitRecorder {
public:
    explicit PathRecorder(RayPath& path) : path_(path) {}

    void SurfaceHit(const TElement& surface, const TraceContext& ctx, const LocalHit& h) override {
        // The reals are moved as bytes into the path and turned into the world where they lie:
        // a long double through the x87 costs a slow load and store of ten bytes each time.
        HitRecord r;
        MoveBits(r.x, h.x), MoveBits(r.y, h.y);
        MoveBits(r.leaveX, h.leaveX), MoveBits(r.leaveY, h.leaveY);
        MoveBits(r.inV, h.inV), MoveBits(r.inU, h.inU);
        MoveBits(r.outV, h.outV), MoveBits(r.outU, h.outU);
        MoveBits(r.normalV, h.normalV), MoveBits(r.normalU, h.normalU);
        MoveBits(r.n1, h.n1), MoveBits(r.n2, h.n2);
        r.component = ctx.component;
        r.surface = ctx.surface;
        r.event = h.event;
        r.entering = ctx.entering;
        path_.hits.push_back(r);
        HitRecord& w = path_.hits.back();
        // Up the frames to the root, whose frame is the world.
        const TGroup* g = ctx.frame && static_cast<const Lumo*>(ctx.frame) == surface.Master
                              ? ctx.frame
                              : dynamic_cast<const TGroup*>(surface.Master);
        while (g && g->Master != g) {
            g->GetRealCoord(w.x, w.y, w.x, w.y);
            g->GetRealCoord(w.leaveX, w.leaveY, w.leaveX, w.leaveY);
            if (g->Coord.A != 0) {  // directions change only with a turn
                g->GetRealDirection(w.inV, w.inU, w.inV, w.inU);
                g->GetRealDirection(w.outV, w.outU, w.outV, w.outU);
                g->GetRealDirection(w.normalV, w.normalU, w.normalV, w.normalU);
            }
            g = g->MasterGroup();
        }
    }

private:
    RayPath& path_;
};

// Bit for bit the same start and direction, colour aside.
bool SameRay(const PVec& a, const PVec& b) {
    return SameBits(a.X, b.X) && SameBits(a.Y, b.Y) && SameBits(a.V, b.V) && SameBits(a.U, b.U);
}

// The root's search for a ray's first hit. The colours of one ray of a bundle start alike and
// the search ignores colour, so the last answer is kept for a ray whose start has the very
// same bits: the scene is only read while traced.
bool FirstSearch(TLumoApp& App, const PVec& ray, TGroup::Found& found, TraceContext& ctx) {
    TraceContext::FirstSearch& first = ctx.firstSearch;
    if (ctx.shortcuts && first.root == &App && SameRay(first.ray, ray)) {
        if (first.hit) found = first.found;
        return first.hit;
    }
    HReal cx, cy;
    const bool hit = App.Intersection(ray, cx, cy, found, ctx);
    first.root = &App;
    first.ray = ray;
    first.hit = hit;
    if (hit) first.found = found;
    return hit;
}

}  // namespace

void TraceRay(TLumoApp& App, const PVec& start, TraceContext& ctx, RayPath& path) {
    path.hits.clear();
    path.text.clear();
    path.lines.clear();
    path.start = start;
    PathRecorder recorder(path);
    HitRecorder* const saved = ctx.recorder;
    ctx.recorder = &recorder;
    ctx.NewRay();
    PVec ray = start;
    TGroup::Found found;
    if (FirstSearch(App, ray, found, ctx)) {
        // The result of the root continues from the hit just found, not from a new search;
        // only where media meet does the ray need to know which one it is in.
        const ResultType R = App.Media().Any() ? ResultThroughMedia(App, ray, ray, found, ctx)
                                               : App.Result(ray, ray, 1, 1, &found, ctx);
        if (R == res_Ok) {
            Lumo::Norma(ray, 640);
            path.end = RayEnd::Free;
        } else if (R == res_End) {
            path.end = RayEnd::Stopped;
        } else {
            path.end = ctx.limitReached ? RayEnd::Limit : RayEnd::GaveUp;
        }
    } else {
        Lumo::Norma(ray, 600);
        path.end = RayEnd::Missed;
    }
    path.last = ray;
    path.passes = ctx.KolvoProh;
    ctx.recorder = saved;
}
