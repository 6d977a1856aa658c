// SPDX-License-Identifier: GPL-3.0-or-later
#include "bare_tracer.h"

#include <cmath>

#include "foundation/glass_table.h"
#include "scene/arc_surface.h"
#include "scene/line_surface.h"

namespace {

constexpr HReal kRadians = 3.14159265358979323846264338327950288L / 180;

BareScene::Arc MakeArc(HReal xc, HReal yc, HReal r, HReal lo, HReal hi, PTypeElement type,
                       int body) {
    const auto at = [&](HReal degrees, HReal& x, HReal& y) {
        x = r * std::cos(degrees * kRadians);
        y = r * std::sin(degrees * kRadians);
    };
    HReal ax, ay, bx, by, mx, my;
    at(lo, ax, ay);
    at(hi, bx, by);
    at((lo + hi) / 2, mx, my);
    HReal cv = bx - ax, cu = by - ay;
    // The arc's middle decides which side of the chord is the arc's.
    if (cv * (my - ay) - cu * (mx - ax) < 0) cv = -cv, cu = -cu;
    return {xc, yc, r, ax, ay, cv, cu, type, body};
}

}  // namespace

BareScene Flatten(const TLumoApp& root) {
    BareScene out;
    for (int i = 0; i < root.GetCount(); ++i) {
        const auto& g = static_cast<const TGroup&>(*root.GetEl(i));
        const int body = static_cast<int>(out.glass.size());
        out.glass.push_back(g.Ind);
        for (int k = 0; k < g.GetCount(); ++k) {
            const Lumo* s = g.GetEl(k);
            if (s->Deter == det_Line) {
                const auto& l = static_cast<const TLine&>(*s);
                out.sides.push_back({l.Posi.X + g.Coord.X, l.Posi.Y + g.Coord.Y, l.Posi.V, l.Posi.U,
                                     l.TypeElement, body});
            } else if (s->Deter == det_Circle) {
                const auto& c = static_cast<const TCircle&>(*s);
                out.arcs.push_back(MakeArc(c.Xc + g.Coord.X, c.Yc + g.Coord.Y, c.Radius,
                                           std::fmin(c.AlBeg, c.AlEnd), std::fmax(c.AlBeg, c.AlEnd),
                                           c.TypeElement, body));
            }
        }
    }
    return out;
}

namespace {

constexpr HReal kAhead = 1e-14L;

struct Hit {
    HReal t = 1e200L;
    HReal nx = 0, ny = 0;  // normal, any length
    PTypeElement type = 0;
    int body = -1;
};

void NearestSide(const BareScene& s, const PVec& r, Hit& hit) {
    for (const auto& g : s.sides) {
        HReal den = r.V * g.u - r.U * g.v;
        if (den == 0) continue;
        const HReal ox = g.x - r.X, oy = g.y - r.Y;
        HReal t = ox * g.u - oy * g.v;  // times den
        HReal w = ox * r.U - oy * r.V;  // times den
        if (den < 0) den = -den, t = -t, w = -w;
        if (w < 0 || w > den || t <= kAhead * den || t >= hit.t * den) continue;
        hit = {t / den, -g.u, g.v, g.type, g.body};
    }
}

void NearestArc(const BareScene& s, const PVec& r, Hit& hit) {
    const HReal a = r.V * r.V + r.U * r.U, across = 1 / a;
    for (const auto& c : s.arcs) {
        const HReal ox = r.X - c.xc, oy = r.Y - c.yc;
        const HReal b = ox * r.V + oy * r.U;
        const HReal disc = b * b - a * (ox * ox + oy * oy - c.r * c.r);
        if (disc <= 0) continue;
        const HReal root = std::sqrt(disc);
        // The nearer root of the two, unless it is behind the ray or off the arc.
        const auto take = [&](HReal t) {
            if (t <= kAhead || t >= hit.t) return false;
            const HReal px = ox + t * r.V, py = oy + t * r.U;
            if (c.cv * (py - c.ay) - c.cu * (px - c.ax) < 0) return false;
            hit = {t, px, py, c.type, c.body};
            return true;
        };
        if (!take((-b - root) * across)) take((-b + root) * across);
    }
}

HReal Length(HReal v, HReal u) { return std::sqrt(v * v + u * u); }

}  // namespace

int BareTrace(const BareScene& scene, PVec ray, PVec& end) {
    int inside = -1;  // the body the ray is in, or -1 in air
    int hits = 0;
    while (hits < MaxKolvo) {
        Hit hit;
        NearestSide(scene, ray, hit);
        NearestArc(scene, ray, hit);
        if (hit.body < 0) break;
        ++hits;
        ray.X += hit.t * ray.V;
        ray.Y += hit.t * ray.U;
        if (hit.type == type_End) break;
        const HReal nl = Length(hit.nx, hit.ny);
        const HReal nx = hit.nx / nl, ny = hit.ny / nl;
        const HReal s0 = ray.V * nx + ray.U * ny;
        if (hit.type == type_Reflection) {
            ray.V -= 2 * s0 * nx;
            ray.U -= 2 * s0 * ny;
            continue;
        }
        const bool entering = inside != hit.body;
        const HReal nBody = GetIndOfRef(scene.glass[static_cast<std::size_t>(hit.body)], ray.Color);
        const HReal n1 = entering ? 1 : nBody, n2 = entering ? nBody : 1;
        const HReal scale = n1 / Length(ray.V, ray.U);
        ray.V *= scale;
        ray.U *= scale;
        const HReal s = s0 * scale;
        const HReal k = (n2 * n2 - n1 * n1) / (s * s) + 1;
        if (k < 0) {  // total internal reflection
            ray.V -= 2 * s * nx;
            ray.U -= 2 * s * ny;
            continue;
        }
        const HReal m = (std::sqrt(k) - 1) * s;
        ray.V += m * nx;
        ray.U += m * ny;
        inside = entering ? hit.body : -1;
    }
    end = ray;
    return hits;
}
