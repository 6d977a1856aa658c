// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The path of one traced ray: where it started, every surface it met and how it ended. The
// drawing, the pictures and lumo-trace are made from paths, not from the trace itself.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/records.h"
#include "scene/drawing_surface.h"
#include "scene/trace_context.h"

// How one traced ray ended.
enum class RayEnd : std::uint8_t {
    Free,     // left the last component: a final segment of 640 units
    Missed,   // met nothing: one segment of 600 units
    Stopped,  // an absorbing surface stopped it
    Limit,    // the pass limit ended it
    GaveUp,   // the trace gave up otherwise (a hit beyond the reals)
};

// One hit, in world coordinates.
struct HitRecord {
    HReal x = 0, y = 0;              // the point, as its component places it
    HReal leaveX = 0, leaveY = 0;    // where the leaving ray starts (see LocalHit)
    HReal inV = 0, inU = 0;          // direction of the arriving ray, as traced
    HReal outV = 0, outU = 0;        // direction of the leaving ray, as traced
    HReal normalV = 0, normalU = 0;  // unit normal, against the arriving ray
    HReal n1 = 0, n2 = 0;            // index of the glass it comes from, of the other side
    std::int32_t component = -1;     // index in the scene root
    std::int32_t surface = -1;       // index in that component
    HitEvent event = HitEvent::Refracted;
    bool entering = false;  // the first hit of a visit to its component
};

struct RayPath {
    int source = 0;  // its source's place in the launch's light (see SceneLight)
    int index = 0;   // its index in that source
    int color = 0;   // 1 to 7
    PVec start;
    std::vector<HitRecord> hits;
    RayEnd end = RayEnd::Missed;
    // For Free and Missed the final segment: its start and its direction at the length drawn.
    // Otherwise the record the scene handed back.
    PVec last;
    std::int32_t passes = 0;  // the pass counter when the ray ended
    std::string text;         // free for the caller, e.g. the path's JSON written while tracing
    std::vector<PixelLine> lines;  // free for the caller: the lines to draw, made while tracing
};
