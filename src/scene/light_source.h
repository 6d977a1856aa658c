// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a launch asks of a source of light: which rays it has, in which order they are drawn,
// and where each of them starts. The trace, the kept rays, the inspector, the focus readout,
// the JSON and the pictures know a source only through this.

#include "foundation/records.h"
#include "scene/ray_order.h"

class LightSource {
public:
    virtual ~LightSource() = default;
    // Its rays by index and colour, in drawing order; asked once a launch, which holds on to
    // the answer while it runs.
    virtual RayOrder Order() const = 0;
    // The ray of `index` in `color`, one that Order() numbers: its start point, its direction
    // (of any length) and its colour. A ray whose start or direction is beyond the reals is
    // not traced.
    virtual void StartOf(int index, int color, PVec& start) const = 0;
};
