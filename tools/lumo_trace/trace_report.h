// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a traced bundle did, ray by ray, as JSON written piece by piece while the bundle is
// traced; and the bare count and time of a bundle for benchmarks.

#include <functional>
#include <string>
#include <string_view>

#include "foundation/records.h"
#include "scene/scene_light.h"
#include "trace/ray_path.h"

class TLumoApp;

struct ReportOptions {
    int threads = 0;    // 0: every core
    bool hits = false;  // each ray's hit records as well
};

// {"components":[...],"rays":[...]}, every real with 21 significant digits, rays in drawing
// order; each ray's text is made on the thread that traced it and handed to `put` in order.
// False when `put` refused a piece (the rest is not traced).
bool WriteBundleJson(TLumoApp& App, const SceneLight& light, const ReportOptions& options,
                     const std::function<bool(std::string_view)>& put);

// One ray of the JSON (without a separating comma). Given the light it came from, and when
// that light has sources besides the bundle, the ray tells its source: null for the bundle,
// else the source's index among the components.
std::string RayJson(const TLumoApp& App, const RayPath& path, bool hits,
                    const SceneLight* light = nullptr);
// The same text after what `out` holds.
void AppendRayJson(const TLumoApp& App, const RayPath& path, bool hits, std::string& out,
                   const SceneLight* light = nullptr);

struct BundleStats {
    long long rays = 0;
    long long segments = 0;  // ray segments a normal trace draws
    double seconds = 0;      // wall time of the tracing alone
};

// Traces the light without drawing and without keeping points.
BundleStats MeasureBundle(TLumoApp& App, const SceneLight& light, int threads = 0);
std::string StatsJson(const BundleStats& stats);

// A real as JSON: 21 significant digits, trailing zeros kept, the same in every locale; null
// if it is not finite.
std::string JsonReal(HReal v);
void AppendJsonReal(std::string& out, HReal v);
