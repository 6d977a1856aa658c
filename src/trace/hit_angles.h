// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The angles a teacher reads at one hit of a traced ray, from its record alone: the angle of
// incidence and that of the leaving ray, both against the line of the normal, and the
// critical angle where the ray meets a less dense glass. In degrees; an angle that cannot be
// had (a degenerate direction or normal, an index that is not a number) is absent, never NaN.

#include <optional>

#include "trace/ray_path.h"

struct HitAngles {
    std::optional<double> incidence;  // 0 along the normal, 90 grazing
    std::optional<double> outgoing;   // absent where the ray was absorbed
    std::optional<double> critical;   // only where n1 > n2 and the surface refracts
};

HitAngles AnglesOf(const HitRecord& hit);

// The acute angle in degrees between the direction (v, u) and the line of the unit normal
// (nv, nu); absent when either has no length or is not finite.
std::optional<double> AngleToNormal(double v, double u, double nv, double nu);
