// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An SVG document painted with QPainter and written into a device as it is painted. Qt's own
// generator keeps the whole body in memory, twice over at the end, until the painting ends:
// a picture of a big bundle ran out of memory. Here every shape goes out as soon as it is
// drawn, through a small buffer, so the memory stays the same whatever the picture holds.
//
// It writes what Qt's generator writes for the same painting: a group of the pen, the brush
// and the transform around the shapes drawn with them; paths, polygons and polylines; images
// as embedded PNG; text as the outlines of its glyphs.

#include <QPaintDevice>
#include <QSize>
#include <QString>
#include <memory>

class QIODevice;
class SvgStreamEngine;

class SvgStream : public QPaintDevice {
public:
    // `out` must be open for writing and outlive the painting. `size` is the picture's in
    // pixels; the document's view box is that size.
    SvgStream(QIODevice& out, QSize size, QString title);
    ~SvgStream() override;
    SvgStream(const SvgStream&) = delete;
    SvgStream& operator=(const SvgStream&) = delete;

    QPaintEngine* paintEngine() const override;
    // A write into the device failed or came up short; the document is not whole.
    bool Failed() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize size_;
    std::unique_ptr<SvgStreamEngine> engine_;
};
