// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The yardstick the scene's tracer is measured against: the surfaces of a scene flattened into
// world coordinates and traced by a plain long double loop that tests every surface for every
// segment. No boxes, no frames, no drawing: only the arithmetic a trace cannot do without, and
// none it can: a side is tested without a division, an arc's range by the side of its chord.

#include <vector>

#include "foundation/records.h"
#include "scene/scene_root.h"

struct BareScene {
    struct Side {
        HReal x, y, v, u;  // first end and the vector to the second
        PTypeElement type;
        int body;
    };
    struct Arc {
        HReal xc, yc, r;
        // One end from the centre, and the chord to the other end turned so that the arc lies
        // on its left: a point of the circle is on the arc when it is not on the chord's right.
        HReal ax, ay, cv, cu;
        PTypeElement type;
        int body;
    };
    std::vector<Side> sides;
    std::vector<Arc> arcs;
    std::vector<std::int16_t> glass;  // of each body
};

// The surfaces of the root's components; the components must not be turned.
BareScene Flatten(const TLumoApp& root);

// Traces one ray from (x, y) along (v, u) until it leaves every body, stops, or has made
// MaxKolvo hits; returns the number of hits. The end of the ray is left in `end`.
int BareTrace(const BareScene& scene, PVec ray, PVec& end);
