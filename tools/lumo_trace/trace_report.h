#pragma once
// What a traced bundle did, ray by ray, and its JSON form; and the bare count and time of a
// bundle for benchmarks.

#include <string>
#include <utility>
#include <vector>

#include "foundation/records.h"
#include "trace/ray_bundle.h"

class TLumoApp;

struct TracedRay {
    int index = 0;
    int color = 0;
    RayEnd end = RayEnd::Missed;
    // World coordinates, unrounded: the start, every hit, and for Free and Missed the end
    // of the final segment.
    std::vector<std::pair<HReal, HReal>> points;
    HReal dirX = 0, dirY = 0;  // unit direction of the last segment
};

// Traces the bundle exactly as the window does, drawing through the root's surface if it has
// one, and keeps every ray's path.
std::vector<TracedRay> TraceBundle(TLumoApp& App, const PRayParm& rp);

// {"components":[...],"rays":[...]}, every real with 21 significant digits.
std::string BundleJson(const TLumoApp& App, const std::vector<TracedRay>& rays);

struct BundleStats {
    long long rays = 0;
    long long segments = 0;  // ray segments a normal trace draws
    double seconds = 0;      // wall time of the tracing alone
};

// Traces the bundle without drawing and without keeping points. The root's surface is put
// back afterwards.
BundleStats MeasureBundle(TLumoApp& App, const PRayParm& rp);
std::string StatsJson(const BundleStats& stats);

// A real as JSON: 21 significant digits, trailing zeros kept; null if it is not finite.
std::string JsonReal(HReal v);
