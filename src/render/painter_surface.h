// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing surface painted with QPainter: the window's canvas image, a PNG image or an SVG
// generator. One painter is open on the device for as long as the drawing context is held;
// a primitive outside any bracket holds the context, and so the painter, for itself.
//
// Antialiasing stays off everywhere, so the window and the pictures are the same pixels and
// a ray of width 1 has exactly its colour.

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <functional>
#include <memory>
#include <vector>

#include "render/ray_surface.h"
#include "render/thin_line_raster.h"

class QPaintDevice;

class PainterSurface : public RaySurface {
public:
    explicit PainterSurface(QPaintDevice* device = nullptr);
    ~PainterSurface() override;

    // The device drawn on from now on; nullptr draws nothing. Give nullptr before replacing
    // or resizing the device itself (a device cannot change while a painter is open on it);
    // a painter held at that moment moves to the new device.
    void SetDevice(QPaintDevice* device);
    QPaintDevice* Device() const { return device_; }

    // The area drawn on since the last call, within the device; empty if nothing was drawn.
    QRect TakeDirty();
    // The same for a look while lines are still coming (a bundle being traced): the thin lines
    // handed to the painting threads are waited for, and those gathered since are left to
    // PaintGathered, so the look does not wait for them.
    QRect TakePainted();
    // Hands the thin lines gathered so far to the painting threads and returns at once.
    void PaintGathered();
    // Waits for the thin lines being painted, if any; those gathered stay gathered.
    void WaitPainting();

    // Thin solid lines are gathered and painted together; this paints those still waiting.
    // Whatever reads or paints the device otherwise comes after it (each primitive here
    // already does).
    void FinishLines();

    // Paints the whole device in the background colour of the colour table.
    void FillBackground();

    // A line in pixel coordinates with a pen of the caller's (the mouse trail of the window),
    // clipped like every other line and drawn through the painter held, if any.
    void DrawPixelLine(const QPen& pen, HReal X1, HReal Y1, HReal X2, HReal Y2);

    // Paints with the caller's own code (the grid of a view) on the painter held for it; the
    // whole device counts as drawn on.
    void PaintOver(const std::function<void(QPainter&)>& paint);

    // The Qt pen of a surface pen: its colour, width and pattern.
    static QPen MakeQPen(const LumoPen& pen);

    // Cuts thin lines for an image device as AddThinLine does; nullptr for other devices.
    std::unique_ptr<LineCutter> MakeLineCutter() const override;

protected:
    void AcquireContext() override;
    void ReleaseContext() override;
    void DrawLine(const LumoPen& pen, HReal X1, HReal Y1, HReal X2, HReal Y2) override;
    void DrawLines(const LumoPen& pen, const PixelLine* lines, std::size_t count) override;
    bool DrawCutLines(const LumoPen& pen, CutLines& cut) override;
    void DrawArc(const LumoPen& pen, HReal X1, HReal Y1, HReal X2, HReal Y2, HReal X3, HReal Y3,
                 HReal X4, HReal Y4) override;

    // Told of every area drawn on (already within the device), as soon as it is painted: a
    // primitive's own, or the area of the thin lines painted together.
    virtual void Drawn(const QRect& area) { (void)area; }

private:
    void OpenPainter();
    void ClosePainter();
    void MarkDrawn(const QRectF& bounds, qreal penWidth);
    void PaintSegment(HReal X1, HReal Y1, HReal X2, HReal Y2, qreal penWidth);
    // Solid lines one pixel wide are set straight into a 32-bit image; on any other device
    // QPainter draws them.
    bool ThinImage() const;
    bool ThinPen(const LumoPen& pen) const;
    // Gathers the line, cut to the image, to be painted with the lines before it.
    void AddThinLine(QRgb color, HReal X1, HReal Y1, HReal X2, HReal Y2);
    // Gathers lines already cut, with the box of their ends, taking their vector.
    void AddThinLines(std::vector<ThinLine>& lines, double left, double top, double right,
                      double bottom);
    std::vector<ThinLine> SpareChunk();
    // Hands the lines gathered to the painting threads, once the lines before them are done.
    void StartLines();
    // Waits for the lines handed over and marks their area drawn.
    void EndPainting();
    void PaintBigArc(HReal cx, HReal cy, HReal rx, HReal ry, HReal start, HReal span,
                     qreal penWidth);

    QPaintDevice* device_ = nullptr;
    // Told to cutters: changes with the device, so that lines cut for another are not used.
    std::uint64_t deviceState_ = 1;
    std::unique_ptr<QPainter> painter_;
    QRect dirty_;

    // Thin lines gathered, all for the current device, in chunks: lines gathered one by one
    // and the vectors of cut lines taken whole, in order; how many and the box of their ends.
    // Then the chunks being painted meanwhile, and their box, and spare vectors for chunks.
    std::vector<std::vector<ThinLine>> chunks_;
    bool ownLast_ = false;  // the last chunk takes lines one by one
    std::size_t gathered_ = 0;
    double linesLeft_ = 0, linesTop_ = 0, linesRight_ = 0, linesBottom_ = 0;
    std::vector<std::vector<ThinLine>> painting_;
    std::vector<LineSpan> spans_;
    QRectF paintingArea_;
    std::vector<std::vector<ThinLine>> spare_;
    std::size_t spareRoom_ = 0;  // lines the spare vectors have room for
    std::unique_ptr<ThinLineRaster> raster_;
};

// Liang-Barsky: cuts the segment to the rectangle [xMin, xMax] x [yMin, yMax]; false when
// nothing of it is left. Works in extended reals so that far end points lose nothing.
bool ClipSegment(HReal& X1, HReal& Y1, HReal& X2, HReal& Y2, HReal xMin, HReal yMin, HReal xMax,
                 HReal yMax);
