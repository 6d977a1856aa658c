// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One ray of a kept bundle traced again, for what the kept form leaves out: the directions,
// the normal and the indices of every hit. The trace is the launch's own, so through the same
// optics with the same bundle it goes through the kept points to the last bit.

#include <cstddef>
#include <optional>

#include "foundation/records.h"
#include "scene/scene_light.h"
#include "trace/kept_bundle.h"
#include "trace/ray_path.h"

class TLumoApp;

// Kept ray i traced again through `App` with `light`, the light it was launched with: the
// fresh path with all its hit records, or nothing when it is not the kept ray to the bit (the
// scheme or the light changed since, or there is no ray i).
std::optional<RayPath> TraceKeptRay(TLumoApp& App, const SceneLight& light, const KeptBundle& kept,
                                    std::size_t i);

// The two paths have the same start, hits and end, every point to the bit.
bool SamePoints(const RayPath& a, const RayPath& b);
