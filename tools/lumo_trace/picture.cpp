// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture.h"

#include "render/scene_renderer.h"
#include "scene/scene_root.h"
#include "trace/ray_bundle.h"

bool WritePicture(TLumoApp& App, const SceneLight& light, PictureFormat format, int width,
                  int height, QIODevice& out, std::string& error) {
    const ViewTransform view;
    return WritePicture(
        format, QSize(width, height), view,
        [&App, &light, &view](PictureSurface& surface) {
            // The same picture on any number of threads.
            SceneRenderer(App, surface, view).Launch(light, nullptr, 0);
        },
        out, error);
}
