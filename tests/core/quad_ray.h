// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A reference ray in quadruple precision for the tests that check a trace against one: Snell's
// law and the steps to a line or a circle, written out straightforwardly, apart from the code
// they check.

#include <cmath>

#include "scene/scene_object.h"

using Quad = __float128;

inline Quad Root(Quad v) {
    Quad r = std::sqrt(static_cast<long double>(v));
    for (int k = 0; k < 3; ++k) r = (r + v / r) / 2;  // Newton from 64 bits to the quad's 113
    return r;
}

struct QuadRay {
    Quad x, y, v, u;  // (v, u) of length 1
};

// Snell's law at a point with normal (nv, nu), of any length, either way round.
inline void Refract(QuadRay& r, Quad nv, Quad nu, Quad n1, Quad n2) {
    const Quad length = Root(nv * nv + nu * nu);
    nv = nv / length, nu = nu / length;
    Quad cosIn = -(r.v * nv + r.u * nu);
    if (cosIn < 0) nv = -nv, nu = -nu, cosIn = -cosIn;
    const Quad eta = n1 / n2;
    const Quad cosOut = Root(1 - eta * eta * (1 - cosIn * cosIn));
    r.v = eta * r.v + (eta * cosIn - cosOut) * nv;
    r.u = eta * r.u + (eta * cosIn - cosOut) * nu;
}

inline void ToLine(QuadRay& r, Quad x) {
    const Quad t = (x - r.x) / r.v;
    r.x = x, r.y = r.y + t * r.u;
}

// To the circle about (xc, 0): the root nearer to the start, or else the one ahead of a start
// within the circle.
inline void ToCircle(QuadRay& r, Quad xc, Quad radius, bool nearer) {
    const Quad dx = r.x - xc, b = dx * r.v + r.y * r.u, c = dx * dx + r.y * r.y - radius * radius;
    const Quad s = Root(b * b - c);
    const Quad ahead = -b + s, behind = -b - s;
    const Quad t =
        !nearer || (ahead < 0 ? -ahead : ahead) < (behind < 0 ? -behind : behind) ? ahead : behind;
    r.x = r.x + t * r.v, r.y = r.y + t * r.u;
}

// The sine of the angle from the direction of `ray` to that of the reference ray.
inline long double SineBetween(const PVec& ray, const QuadRay& q) {
    const HReal len = Lumo::Leng(ray);
    return ray.V / len * static_cast<long double>(q.u) -
           ray.U / len * static_cast<long double>(q.v);
}
