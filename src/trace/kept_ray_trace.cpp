// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/kept_ray_trace.h"

#include "foundation/real_bits.h"
#include "scene/scene_root.h"
#include "trace/ray_tracer.h"

bool SamePoints(const RayPath& a, const RayPath& b) {
    if (a.source != b.source || a.index != b.index || a.color != b.color || a.end != b.end ||
        a.passes != b.passes || a.hits.size() != b.hits.size())
        return false;
    if (!SameBits(a.start.X, b.start.X) || !SameBits(a.start.Y, b.start.Y) ||
        !SameBits(a.last.X, b.last.X) || !SameBits(a.last.Y, b.last.Y) ||
        !SameBits(a.last.V, b.last.V) || !SameBits(a.last.U, b.last.U))
        return false;
    for (std::size_t k = 0; k < a.hits.size(); ++k) {
        const HitRecord &g = a.hits[k], &h = b.hits[k];
        if (!SameBits(g.x, h.x) || !SameBits(g.y, h.y) || !SameBits(g.leaveX, h.leaveX) ||
            !SameBits(g.leaveY, h.leaveY) || g.component != h.component || g.surface != h.surface ||
            g.event != h.event || g.entering != h.entering)
            return false;
    }
    return true;
}

std::optional<RayPath> TraceKeptRay(TLumoApp& App, const SceneLight& light, const KeptBundle& kept,
                                    std::size_t i) {
    if (i >= kept.RayCount()) return std::nullopt;
    const RayPath was = kept.Path(i);
    RayPath path;
    PVec start;
    if (!light.Start(was.source, was.index, was.color, start)) return std::nullopt;
    path.source = was.source;
    path.index = was.index;
    path.color = was.color;
    App.Settle();
    TraceContext ctx;
    TraceRay(App, start, ctx, path);
    if (!SamePoints(path, was)) return std::nullopt;
    return path;
}
