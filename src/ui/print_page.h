// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printed page of "Печать…": the picture of the canvas fitted to the page, its proportions
// kept, and under it a scale bar of a round length in scene units.

#include <QLineF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <functional>

#include "foundation/records.h"

class QPainter;

struct PageLayout {
    QRectF picture;   // where the picture goes, in the page's device pixels
    QLineF bar;       // the scale bar, from its 0 to its end
    HReal barLength;  // the bar's length in scene units
};

// The largest length of 1, 2 or 5 times a power of ten that is at most `most` (> 0).
HReal ScaleBarLength(HReal most);

// The layout of a picture of `picture` pixels, drawn at `zoom` pixels per scene unit, on a
// page of `page` device pixels.
PageLayout LayOutPage(QSizeF page, QSize picture, HReal zoom);

// Paints the page: the picture of `picture` pixels (painted by `paintPicture` on the painter
// into the rectangle it is given), its frame and the bar with its 0 and its length written at
// its ends. False when there is no picture to paint.
bool PaintPage(QPainter& painter, QSizeF page,
               const std::function<void(QPainter&, const QRectF&)>& paintPicture, QSize picture,
               HReal zoom);
