#include "picture.h"

#include "render/scene_renderer.h"
#include "scene/scene_root.h"
#include "trace/ray_bundle.h"

bool WritePicture(TLumoApp& App, const PRayParm& rp, PictureFormat format, int width, int height,
                  QIODevice& out, std::string& error) {
    const ViewTransform view;
    return WritePicture(
        format, QSize(width, height), view,
        [&App, &rp, &view](PictureSurface& surface) {
            // The same picture on any number of threads.
            SceneRenderer(App, surface, view).Launch(rp, nullptr, 0);
        },
        out, error);
}
