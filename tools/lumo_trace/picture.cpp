#include "picture.h"

#include <QImage>
#include <QSaveFile>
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

bool WritePicture(TLumoApp& App, const PRayParm& rp, PictureFormat format, int width,
                  int height, const std::string& path, std::string& error) {
    const QString name = QString::fromStdString(path);
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly)) {
        error = "не удаётся создать файл " + path;
        return false;
    }
    bool written = false;
    if (format == PictureFormat::Png) {
        QImage image(width, height, QImage::Format_RGB32);
        if (image.isNull()) {
            error = "не хватает памяти для картины";
            file.cancelWriting();
            return false;
        }
        PainterSurface surface(&image);
        PaintBundle(App, rp, surface);
        written = image.save(&file, "PNG");
    } else {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(QSize(width, height));
        svg.setViewBox(QRect(0, 0, width, height));
        svg.setTitle(QStringLiteral("Lumo"));
        PainterSurface surface(&svg);
        PaintBundle(App, rp, surface);
        written = file.error() == QFileDevice::NoError;
    }
    if (!written || !file.commit()) {
        error = "не удаётся записать файл " + path;
        return false;
    }
    return true;
}
