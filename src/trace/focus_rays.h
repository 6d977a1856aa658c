// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the focus analysis reads of a traced bundle: for every ray, where and how it started
// and the line it left the scene along.

#include <vector>

#include "foundation/records.h"
#include "scene/scene_light.h"
#include "trace/ray_path.h"

class TLumoApp;

struct FocusRay {
    int source = 0;  // its source's place in the launch's light (see SceneLight)
    int index = 0;   // its index in its source
    int color = 0;   // 1 to 7
    RayEnd end = RayEnd::Missed;
    PVec start;  // as launched
    // For Free: the final segment, from where the ray left the last component, with its
    // direction at the length drawn. Not read for any other end.
    PVec last;
};

// Of a path as traced.
FocusRay FocusRayOf(const RayPath& path);
// Of a kept path, which carries no start direction: the light that was launched starts the
// ray again, as the launch started it.
FocusRay FocusRayOf(const RayPath& path, const SceneLight& launched);

// Traces the light's rays on `threads` threads (0: every core) without drawing, and keeps what
// the focus analysis needs of every ray, in drawing order.
std::vector<FocusRay> TraceFocusRays(TLumoApp& App, const SceneLight& light, int threads = 1);
