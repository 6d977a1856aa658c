// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One ray of a bundle traced into its path, with a context of its own: nothing is drawn and
// the scene is only read, so any number of rays may be traced at once.

#include <cstdint>

#include "foundation/records.h"
#include "scene/trace_context.h"
#include "trace/ray_path.h"

class TLumoApp;

// The scene must have been settled (TLumoApp::Settle) since its last change.
void TraceRay(TLumoApp& App, const PVec& start, TraceContext& ctx, RayPath& path);
