#include "picture.h"

#include <QImage>
#include <QString>
#include <QSvgGenerator>

#include "render/painter_surface.h"
#include "scene/scene_root.h"
#include "trace/ray_bundle.h"

namespace {

// The whole bundle is drawn while one painter is open: an SVG document is one painting.
void PaintBundle(TLumoApp& App, const PRayParm& rp, PainterSurface& surface) {
    TLumoWin* const saved = App.WinMain;
    App.WinMain = &surface;
    surface.H_GetDC();
    surface.FillBackground();
    StartRay(App, rp);
    surface.H_ReleaseDC();
    App.WinMain = saved;
}

}  // namespace

bool WritePicture(TLumoApp& App, const PRayParm& rp, PictureFormat format, int width, int height,
                  QIODevice& out, std::string& error) {
    if (format == PictureFormat::Png) {
        QImage image(width, height, QImage::Format_RGB32);
        if (image.isNull()) {
            error = "не хватает памяти для картины";
            return false;
        }
        PainterSurface surface(&image);
        PaintBundle(App, rp, surface);
        if (!image.save(&out, "PNG")) {
            error = "не удаётся записать картину";
            return false;
        }
        return true;
    }
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    svg.setSize(QSize(width, height));
    svg.setViewBox(QRect(0, 0, width, height));
    svg.setTitle(QStringLiteral("Lumo"));
    PainterSurface surface(&svg);
    PaintBundle(App, rp, surface);
    // The generator does not say whether its writes went through; the device remembers.
    return true;
}
