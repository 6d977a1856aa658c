#pragma once
// What the focus analysis reads of a traced bundle: for every ray, where and how it started
// and the line it left the scene along.

#include <vector>

#include "foundation/records.h"
#include "trace/ray_bundle.h"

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

// Traces the bundle as "Запуск луча" does (drawing through the root's surface if it has one)
// and keeps what the focus analysis needs of every ray, in drawing order.
std::vector<FocusRay> TraceFocusRays(TLumoApp& App, const PRayParm& rp);
