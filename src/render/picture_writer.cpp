// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/picture_writer.h"

#include <QCoreApplication>
#include <QImage>
#include <QString>

#include "render/painter_relay.h"
#include "render/svg_stream.h"

namespace {

// In the program's language: lumo-trace and the window show it as it is.
std::string Reason(const char* text) {
    return QCoreApplication::translate("CoreText", text).toStdString();
}

void Paint(PictureSurface& surface, const PicturePaint& paint) {
    surface.H_GetDC();
    surface.FillBackground();
    paint(surface);
    surface.H_ReleaseDC();
}

}  // namespace

void PaintPictureOn(QPainter& target, const QRectF& place, QSize size, const ViewTransform& view,
                    const PicturePaint& paint) {
    PainterRelay relay(target, size, place);
    PictureSurface surface(&relay, view);
    Paint(surface, paint);
}

bool WritePicture(PictureFormat format, QSize size, const ViewTransform& view,
                  const PicturePaint& paint, QIODevice& out, std::string& error) {
    if (format == PictureFormat::Png) {
        QImage image(size, QImage::Format_RGB32);
        if (image.isNull()) {
            error = Reason(QT_TRANSLATE_NOOP("CoreText", "не хватает памяти для картины"));
            return false;
        }
        PictureSurface surface(&image, view);
        Paint(surface, paint);
        if (!image.save(&out, "PNG")) {
            error = Reason(QT_TRANSLATE_NOOP("CoreText", "не удаётся записать картину"));
            return false;
        }
        return true;
    }
    // Written as it is painted: the memory stays bounded however many rays it holds.
    SvgStream svg(out, size, QStringLiteral("Lumo"));
    PictureSurface surface(&svg, view);
    Paint(surface, paint);
    if (svg.Failed()) {
        error = Reason(QT_TRANSLATE_NOOP("CoreText", "не удаётся записать картину"));
        return false;
    }
    return true;
}
