// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws the scene, traced paths, the kept rays and whole launches on a drawing surface that
// shows the scene at a view: the scene, the surface and the view are all named by the caller,
// so that the window's canvas, a picture or a printed page is drawn the same way and the
// root's own surface is never borrowed.

#include <functional>

#include "foundation/records.h"
#include "scene/scene_light.h"
#include "scene/view_transform.h"
#include "trace/ray_path.h"

class BundleObserver;
class KeptBundle;
class TLumoApp;
class TLumoWin;
struct BundleTraceTotals;

class SceneRenderer {
public:
    // The view is copied: a launch's tracing threads read it while the caller goes on.
    SceneRenderer(TLumoApp& scene, TLumoWin& surface, const ViewTransform& view);

    // Every element in its normal style, index 0 upward, as a repaint draws them; the one at
    // index `dashed`, if any, dashed as a drag shows it. Within the caller's hold of the
    // surface's context, if it has one.
    void DrawElements(int dashed = -1);
    // One traced path, as the launch drew it.
    void DrawPath(const RayPath& path);
    // The kept rays of the last bundle, as their launch drew them.
    void DrawKept(const KeptBundle& kept);
    // Traces the light and draws its paths (see TraceAndDrawBundle); the elements are not
    // drawn.
    bool TraceAndDraw(const SceneLight& light, int threads,
                      const std::function<bool(RayPath&)>& then,
                      BundleTraceTotals* totals = nullptr,
                      const std::function<void(RayPath&)>& prepare = nullptr);
    // "Запуск луча": the elements drawn within one hold of the context, then every ray of the
    // light traced on `threads` threads (0: every core) and drawn ray by ray in the light's
    // order. False when the observer stopped the launch early.
    bool Launch(const SceneLight& light, BundleObserver* observer = nullptr, int threads = 1);

private:
    TLumoApp& scene_;
    TLumoWin& surface_;
    const ViewTransform view_;
};

// The launch of the scene's own operations, on the root's own surface at its view; without a
// surface the light is traced and followed only.
bool StartRay(TLumoApp& App, const SceneLight& light, BundleObserver* observer = nullptr,
              int threads = 1);
