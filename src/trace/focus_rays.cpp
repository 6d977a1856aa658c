#include "trace/focus_rays.h"

#include "foundation/geometry.h"
#include "trace/bundle_trace.h"

FocusRay FocusRayOf(const RayPath& path) {
    return FocusRay{path.index, path.color, path.end, path.start, path.last};
}

FocusRay FocusRayOf(const RayPath& path, const PRayParm& launched) {
    FocusRay r = FocusRayOf(path);
    // The same arithmetic as the launch, so that a parallel bundle stays parallel to the bit.
    const HReal a = launched.AlRay + path.index * launched.StepAl;
    r.start.V = 10 * H_Cos(a);
    r.start.U = 10 * H_Sin(a);
    return r;
}

std::vector<FocusRay> TraceFocusRays(TLumoApp& App, const PRayParm& rp, int threads) {
    std::vector<FocusRay> rays;
    BundleTraceOptions options;
    options.threads = threads;
    TraceBundle(App, rp, options, [&rays](RayPath& path) {
        rays.push_back(FocusRayOf(path));
        return true;
    });
    return rays;
}
