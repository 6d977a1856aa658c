#include "trace/ray_bundle.h"

#include "scene/scene_root.h"
#include "trace/bundle_trace.h"
#include "trace/path_drawing.h"
#include "trace/ray_tracer.h"

PRayParm StartRayParm() {
    PRayParm p;
    p.KolvoRays = 2;
    p.AlRay = 45;
    p.ColMas[1] = 1;
    return p;
}

PRayParm RP = StartRayParm();

int BundleRayCount(const PRayParm& rp) { return static_cast<int>(BundleRays(rp).Count()); }

bool StartRay(TLumoApp& App, const PRayParm& rp, BundleObserver* observer, int threads) {
    if (App.WinMain) {
        App.WinMain->H_GetDC();
        App.Draw();
        App.WinMain->H_ReleaseDC();
    }
    const bool follows = observer && observer->FollowsRays();
    return TraceAndDrawBundle(App, rp, threads, [&](RayPath& path) {
        if (!observer) return true;
        if (follows) {
            observer->RayStarted(path.index, path.color, path.start);
            for (const HitRecord& h : path.hits) {
                HReal x, y;
                App.GetRealCoord(h.x, h.y, x, y);
                observer->SurfaceHit(x, y);
            }
            observer->RayFinished(path.end, path.last);
        }
        observer->PathTraced(path);
        return observer->KeepGoing();
    }, nullptr, [observer](RayPath& path) {
        if (observer) observer->Traced(path);
    });
}
