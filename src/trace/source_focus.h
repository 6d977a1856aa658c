// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The focus readout source by source: the bundle's rays alone, then each source's of the
// scheme, each read as a bundle of its own. A source numbers its rays 0 upward across it; they
// are read centred on its middle ray, as the bundle's are on ray 0.

#include <vector>

#include "scene/scene_light.h"
#include "trace/focus_analysis.h"
#include "trace/focus_rays.h"

struct SourceFocus {
    int source = 0;      // its place in the light, 0 for the bundle
    int component = -1;  // its index among the components; -1 for the bundle
    BundleFocus focus;
};

// One entry per source of the light, in its order; `rays` are the light's, in drawing order.
std::vector<SourceFocus> FocusBySource(const std::vector<FocusRay>& rays, const SceneLight& light);
