// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/scene_renderer.h"

#include "render/kept_drawing.h"
#include "render/path_drawing.h"
#include "scene/scene_root.h"
#include "trace/bundle_trace.h"
#include "trace/ray_bundle.h"

namespace {

// What the observer of a launch is told of each path handed over; false stops the bundle.
bool Follow(const TLumoApp& App, BundleObserver* observer, bool follows, RayPath& path) {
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
}

// What the tracing threads hand the observer of each path as soon as it is traced; nothing to
// call at all without an observer.
std::function<void(RayPath&)> TracedFor(BundleObserver* observer) {
    if (!observer) return nullptr;
    return [observer](RayPath& path) { observer->Traced(path); };
}

}  // namespace

SceneRenderer::SceneRenderer(TLumoApp& scene, TLumoWin& surface, const ViewTransform& view)
    : scene_(scene), surface_(surface), view_(view) {}

void SceneRenderer::DrawElements(int dashed) {
    scene_.DrawThrough(surface_, view_, [this, dashed] {
        if (dashed < 0 || dashed >= scene_.GetCount()) {
            scene_.Draw();
            return;
        }
        for (int i = 0; i < scene_.GetCount(); ++i)
            if (i != dashed) scene_.Component(i)->Draw();
        scene_.Component(dashed)->Draw_Punktir();
    });
}

void SceneRenderer::DrawPath(const RayPath& path) { ::DrawPath(scene_, view_, surface_, path); }

void SceneRenderer::DrawKept(const KeptBundle& kept) {
    DrawKeptBundle(kept, scene_, view_, surface_);
}

bool SceneRenderer::TraceAndDraw(const SceneLight& light, int threads,
                                 const std::function<bool(RayPath&)>& then,
                                 BundleTraceTotals* totals,
                                 const std::function<void(RayPath&)>& prepare) {
    return TraceAndDrawBundle(scene_, view_, surface_, light, threads, then, totals, prepare);
}

bool SceneRenderer::Launch(const SceneLight& light, BundleObserver* observer, int threads) {
    surface_.H_GetDC();
    DrawElements();
    surface_.H_ReleaseDC();
    const bool follows = observer && observer->FollowsRays();
    return TraceAndDraw(
        light, threads, [&](RayPath& path) { return Follow(scene_, observer, follows, path); },
        nullptr, TracedFor(observer));
}

bool StartRay(TLumoApp& App, const SceneLight& light, BundleObserver* observer, int threads) {
    if (App.WinMain)
        return SceneRenderer(App, *App.WinMain, App.WinMain->View())
            .Launch(light, observer, threads);
    const bool follows = observer && observer->FollowsRays();
    BundleTraceOptions options;
    options.threads = threads;
    options.prepare = TracedFor(observer);
    return TraceBundle(App, light, options,
                       [&](RayPath& path) { return Follow(App, observer, follows, path); });
}
