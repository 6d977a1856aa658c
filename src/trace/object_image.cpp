// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/object_image.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry.h"
#include "scene/object_source.h"
#include "scene/scene_root.h"
#include "trace/ray_tracer.h"

namespace {

struct Vec2 {
    HReal x = 0, y = 0;
};

Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
Vec2 operator*(HReal k, Vec2 a) { return {k * a.x, k * a.y}; }
HReal Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
HReal Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

bool Unit(Vec2& v) {
    const HReal len = std::hypot(v.x, v.y);
    if (!(len > 0) || !std::isfinite(len)) return false;
    v = {v.x / len, v.y / len};
    return true;
}

// A ray's last segment after the optics: from where it leaves, along its unit direction.
struct Leaving {
    Vec2 at, dir;
    int reflections = 0;
    std::vector<int> met;
};

std::optional<Leaving> Trace(TLumoApp& App, Vec2 start, Vec2 dir, int color) {
    if (!Unit(dir)) return std::nullopt;
    PVec ray{};
    ray.X = start.x, ray.Y = start.y;
    ray.V = 10 * dir.x, ray.U = 10 * dir.y;
    ray.Color = static_cast<std::int16_t>(color);
    TraceContext ctx;
    RayPath path;
    TraceRay(App, ray, ctx, path);
    // Only a ray that met optics and left them all says where the optics send it.
    if (path.end != RayEnd::Free || path.hits.empty()) return std::nullopt;
    Leaving out;
    out.at = {path.last.X, path.last.Y};
    out.dir = {path.last.V, path.last.U};
    if (!Unit(out.dir)) return std::nullopt;
    for (const HitRecord& h : path.hits) {
        if (h.event == HitEvent::Reflected || h.event == HitEvent::TotallyReflected)
            ++out.reflections;
        if (std::find(out.met.begin(), out.met.end(), h.component) == out.met.end())
            out.met.push_back(h.component);
    }
    return out;
}

int ColorOf(const TObjectSource& object) {
    for (int J = 1; J <= 7; ++J)
        if (object.Data.Colors[J]) return J;
    return 1;
}

ImageValues Predicted(SignConvention convention, HReal objectDistance, HReal focal) {
    ImageValues p;
    p.objectDistance = objectDistance;
    if (convention == SignConvention::School) {
        // 1/F = 1/d + 1/f
        p.imageDistance = 1 / (1 / focal - 1 / objectDistance);
        p.magnification = -p.imageDistance / objectDistance;
    } else {
        // 1/s' - 1/s = 1/f'
        p.imageDistance = 1 / (1 / focal + 1 / objectDistance);
        p.magnification = p.imageDistance / objectDistance;
    }
    return p;
}

}  // namespace

ObjectImage ImageOf(TLumoApp& App, const TObjectSource& object, SignConvention convention) {
    ObjectImage image;
    image.convention = convention;
    const int color = ColorOf(object);
    // The object's frame: its axis and its up, the way its arrow points.
    const Vec2 foot{object.Coord.X, object.Coord.Y};
    Vec2 along{H_Cos(object.Coord.A), H_Sin(object.Coord.A)};
    Vec2 up;
    object.GetRealDirection(0, -1, up.x, up.y);
    if (!Unit(along) || !Unit(up)) return image;

    const std::optional<Leaving> axis = Trace(App, foot, along, color);
    if (!axis) return image;
    // The frame after the optics: the axis as it leaves, and the up that an upright image
    // would have there; every reflection turns the sense of up about the axis.
    const Vec2 out = axis->dir;
    const HReal c = Dot(along, out), s = Cross(along, out);
    Vec2 outUp{up.x * c - up.y * s, up.x * s + up.y * c};
    if (axis->reflections % 2) outUp = -1 * outUp;
    const Vec2 leave = axis->at;
    image.met = axis->met;

    // Height and slope, in the plane of the last surface, of a ray started at height y with
    // slope u in the plane of the object.
    const HReal scale = std::fmax(1, object.Data.Height);
    const HReal dy = 1e-6L * scale, du = 1e-7L;
    struct HeightSlope {
        HReal y = 0, u = 0;
    };
    const auto probe = [&](HReal y, HReal u) -> std::optional<HeightSlope> {
        const std::optional<Leaving> r = Trace(App, foot + y * up, along + u * up, color);
        if (!r) return std::nullopt;
        const HReal ahead = Dot(r->dir, out);
        if (!(std::fabs(ahead) > 0)) return std::nullopt;
        const HReal t = -Dot(r->at - leave, out) / ahead;
        const Vec2 onPlane = r->at + t * r->dir;
        return HeightSlope{Dot(onPlane - leave, outUp), Dot(r->dir, outUp) / ahead};
    };
    const auto yp = probe(dy, 0), ym = probe(-dy, 0), up1 = probe(0, du), um = probe(0, -du);
    if (!yp || !ym || !up1 || !um) return image;
    const HReal A = (yp->y - ym->y) / (2 * dy), C = (yp->u - ym->u) / (2 * dy);
    const HReal B = (up1->y - um->y) / (2 * du), D = (up1->u - um->u) / (2 * du);
    if (!std::isfinite(A + B + C + D)) return image;
    image.leaveX = leave.x, image.leaveY = leave.y;
    // Rays from the object leave parallel: no image, however far.
    if (std::fabs(D) < 1e-9L) {
        image.outcome = ObjectImage::Outcome::Parallel;
        image.focalLength = C != 0 ? -1 / C : HReal(INFINITY);
        return image;
    }
    image.outcome = ObjectImage::Outcome::Image;
    // The image plane lies where a ray's height no longer depends on its slope.
    const HReal zImage = -B / D;
    const HReal m = (A * D - B * C) / D;
    // The principal planes, from the object's plane and from the last surface's; a system
    // without power has none, and its distances are from those planes.
    const bool power = std::fabs(C) > 1e-15L;
    const HReal zH = power ? (D - 1) / C : 0, zH2 = power ? (1 - A) / C : 0;
    const HReal focal = power ? -1 / C : HReal(INFINITY);
    image.focalLength = focal;
    const HReal d = zH, f = zImage - zH2;
    if (convention == SignConvention::School) {
        image.measured = {d, f, m};
    } else {
        image.measured = {-d, f, m};
    }
    image.predicted = Predicted(convention, image.measured.objectDistance, focal);
    image.real = zImage >= 0;
    image.upright = m > 0;
    const Vec2 imageFoot = leave + zImage * out;
    const Vec2 imageTip = imageFoot + (m * object.Data.Height) * outUp;
    image.footX = imageFoot.x, image.footY = imageFoot.y;
    image.tipX = imageTip.x, image.tipY = imageTip.y;
    return image;
}

std::vector<SchemeImage> SchemeImages(TLumoApp& App, SignConvention convention) {
    std::vector<SchemeImage> images;
    App.Settle();
    for (int i = 0; i < App.GetCount(); ++i)
        if (const auto* object = dynamic_cast<const TObjectSource*>(App.Component(i)))
            images.push_back({i, ImageOf(App, *object, convention)});
    return images;
}
