// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/ray_bundle.h"

PRayParm StartRayParm() {
    PRayParm p;
    p.KolvoRays = 2;
    p.AlRay = 45;
    p.ColMas[1] = 1;
    return p;
}

PRayParm RP = StartRayParm();
