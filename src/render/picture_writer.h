// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture of the scene as a PNG image or an SVG document: painted through a PainterSurface
// that shows the scene at a given view, then written into a device. The window's "Сохранить
// рисунок…" and "Печать…" and lumo-trace's --png and --svg make their pictures here, so the
// same scene and rays give the same pixels wherever they are drawn.

#include <QSize>
#include <functional>
#include <string>

#include "render/painter_surface.h"
#include "scene/view_transform.h"

class QIODevice;
class QPainter;
class QRectF;

enum class PictureFormat { Png, Svg };

// A painter surface that shows the scene at a view of its own (the window's, for a picture
// of the canvas as it stands).
class PictureSurface : public PainterSurface {
public:
    PictureSurface(QPaintDevice* device, const ViewTransform& view)
        : PainterSurface(device), view_(view) {}
    const ViewTransform& View() const override { return view_; }

private:
    ViewTransform view_;
};

// What a picture shows, painted on `surface` while its context is held once for the whole
// painting (an SVG document is one painting). The background is already filled.
using PicturePaint = std::function<void(PictureSurface& surface)>;

// Paints a picture of `size` pixels at `view` onto `target`, an active painter, fitted into
// `place` (a printed page): painted there as it is painted, nothing of it kept on the way.
void PaintPictureOn(QPainter& target, const QRectF& place, QSize size, const ViewTransform& view,
                    const PicturePaint& paint);

// Paints a picture of `size` pixels at `view` and writes it into `out`, which is open for
// writing. False with `error` set when the picture cannot be made or written.
bool WritePicture(PictureFormat format, QSize size, const ViewTransform& view,
                  const PicturePaint& paint, QIODevice& out, std::string& error);
