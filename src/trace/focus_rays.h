#pragma once
// What the focus analysis reads of a traced bundle: for every ray, where and how it started
// and the line it left the scene along.

#include <vector>

#include "foundation/records.h"
#include "trace/ray_path.h"

class TLumoApp;

struct FocusRay {
    int index = 0;  // -KolvoRays/2 .. KolvoRays/2
    int color = 0;  // 1 to 7
    RayEnd end = RayEnd::Missed;
    PVec start;  // as launched
    // For Free: the final segment, from where the ray left the last component, with its
    // direction at the length drawn. Not read for any other end.
    PVec last;
};

// Of a path as traced.
FocusRay FocusRayOf(const RayPath& path);
// Of a kept path, which carries no start direction: it is worked out again from the bundle
// that was launched, as the launch worked it out.
FocusRay FocusRayOf(const RayPath& path, const PRayParm& launched);

// Traces the bundle on `threads` threads (0: every core) without drawing, and keeps what the
// focus analysis needs of every ray, in drawing order.
std::vector<FocusRay> TraceFocusRays(TLumoApp& App, const PRayParm& rp, int threads = 1);
