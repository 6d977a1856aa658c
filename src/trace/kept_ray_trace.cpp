#include "trace/kept_ray_trace.h"

#include "foundation/real_bits.h"
#include "scene/scene_root.h"
#include "trace/ray_tracer.h"

namespace {

// Where the ray of `index` and `color` comes in the bundle's order, or -1.
std::int64_t OrderOf(const PRayParm& rp, int index, int color) {
    int place = -1, colors = 0;
    for (int J = 1; J <= 7; ++J) {
        if (!rp.ColMas[J]) continue;
        if (J == color) place = colors;
        ++colors;
    }
    const int half = rp.KolvoRays / 2;
    if (place < 0 || index < -half || index > half) return -1;
    return std::int64_t(index + half) * colors + place;
}

}  // namespace

bool SamePoints(const RayPath& a, const RayPath& b) {
    if (a.index != b.index || a.color != b.color || a.end != b.end || a.passes != b.passes ||
        a.hits.size() != b.hits.size())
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

std::optional<RayPath> TraceKeptRay(TLumoApp& App, const PRayParm& rp, const KeptBundle& kept,
                                    std::size_t i) {
    if (i >= kept.RayCount()) return std::nullopt;
    const RayPath was = kept.Path(i);
    const BundleRays rays(rp);
    const std::int64_t k = OrderOf(rp, was.index, was.color);
    if (k < 0 || k >= rays.Count()) return std::nullopt;
    RayPath path;
    PVec start;
    if (!rays.At(k, path.index, path.color, start)) return std::nullopt;
    App.Settle();
    TraceContext ctx;
    TraceRay(App, start, ctx, path);
    if (!SamePoints(path, was)) return std::nullopt;
    return path;
}
