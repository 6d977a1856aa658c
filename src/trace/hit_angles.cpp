// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/hit_angles.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kDegrees = 180 / std::numbers::pi;

bool Finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

}  // namespace

std::optional<double> AngleToNormal(double v, double u, double nv, double nu) {
    if (!Finite(v, u) || !Finite(nv, nu)) return std::nullopt;
    if (std::hypot(v, u) == 0 || std::hypot(nv, nu) == 0) return std::nullopt;
    // Through both the cross and the dot product: exact near 0 and near 90 degrees alike,
    // where an arc cosine alone loses its digits.
    const double across = std::fabs(v * nu - u * nv);
    const double along = std::fabs(v * nv + u * nu);
    const double angle = std::atan2(across, along) * kDegrees;
    if (!std::isfinite(angle)) return std::nullopt;
    return angle;
}

HitAngles AnglesOf(const HitRecord& hit) {
    const auto d = [](HReal r) { return static_cast<double>(r); };
    HitAngles a;
    a.incidence = AngleToNormal(d(hit.inV), d(hit.inU), d(hit.normalV), d(hit.normalU));
    if (hit.event != HitEvent::Absorbed)
        a.outgoing = AngleToNormal(d(hit.outV), d(hit.outU), d(hit.normalV), d(hit.normalU));
    const double n1 = d(hit.n1), n2 = d(hit.n2);
    // A mirror only reflects: its far side is no glass the ray could reach.
    const bool refracting =
        hit.event == HitEvent::Refracted || hit.event == HitEvent::TotallyReflected;
    if (refracting && std::isfinite(n1) && std::isfinite(n2) && n2 > 0 && n1 > n2)
        a.critical = std::asin(n2 / n1) * kDegrees;
    return a;
}
