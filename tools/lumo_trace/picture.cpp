#include "picture.h"

#include "scene/scene_root.h"
#include "trace/ray_bundle.h"

bool WritePicture(TLumoApp& App, const PRayParm& rp, PictureFormat format, int width, int height,
                  QIODevice& out, std::string& error) {
    TLumoWin* const saved = App.WinMain;
    const bool written = WritePicture(
        format, QSize(width, height), ViewTransform(),
        [&App, &rp](PictureSurface& surface) {
            App.WinMain = &surface;
            StartRay(App, rp, nullptr, 0);  // the same picture on any number of threads
        },
        out, error);
    App.WinMain = saved;
    return written;
}
