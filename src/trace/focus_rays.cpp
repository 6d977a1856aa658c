// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/focus_rays.h"

#include "trace/bundle_trace.h"

FocusRay FocusRayOf(const RayPath& path) {
    return FocusRay{path.source, path.index, path.color, path.end, path.start, path.last};
}

FocusRay FocusRayOf(const RayPath& path, const SceneLight& launched) {
    FocusRay r = FocusRayOf(path);
    // Started as the launch started it, so that a parallel bundle stays parallel to the bit.
    PVec start;
    if (launched.Start(path.source, path.index, path.color, start)) {
        r.start.V = start.V;
        r.start.U = start.U;
    }
    return r;
}

std::vector<FocusRay> TraceFocusRays(TLumoApp& App, const SceneLight& light, int threads) {
    std::vector<FocusRay> rays;
    BundleTraceOptions options;
    options.threads = threads;
    TraceBundle(App, light, options, [&rays](RayPath& path) {
        rays.push_back(FocusRayOf(path));
        return true;
    });
    return rays;
}
