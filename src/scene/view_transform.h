// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's view of the scene: a zoom and a pan between scene coordinates and surface
// pixels, pixel = scene · zoom + pan, for points of lines and arcs alike. The window owns
// it; the scene only applies what its drawing surface reports. At zoom 1 with no pan a scene
// unit is a pixel and the scene's origin is the top-left corner, exactly as without a view.

#include "foundation/records.h"

class ViewTransform {
public:
    // A wheel notch is a quarter of an octave; the zoom stays on that ladder (or where a fit
    // put it), so stepping back always lands on 1 exactly.
    static constexpr int kStepsPerOctave = 4;
    static constexpr HReal kMinZoom = 1.0L / 1048576;  // 2^-20: a million units across a screen
    static constexpr HReal kMaxZoom = 256;             // 2^8: a unit as wide as a fingertip
    // The pan is kept within this many pixels either way, whatever is asked of it.
    static constexpr HReal kMaxPan = 1e15L;

    HReal Zoom() const { return zoom_; }
    HReal PanX() const { return panX_; }
    HReal PanY() const { return panY_; }
    bool Identity() const { return zoom_ == 1 && panX_ == 0 && panY_ == 0; }

    // The one pair of conversions: a scene point to surface pixels (not yet rounded), and a
    // pixel back to the scene point under it.
    void ToPixels(HReal x, HReal y, HReal& px, HReal& py) const {
        // At the identity the scene's own numbers go through untouched, bit for bit.
        if (Identity()) {
            px = x, py = y;
            return;
        }
        px = x * zoom_ + panX_;
        py = y * zoom_ + panY_;
    }
    void ToScene(HReal px, HReal py, HReal& x, HReal& y) const;
    // A scene length in pixels (a radius).
    HReal ToPixelLength(HReal length) const { return Identity() ? length : length * zoom_; }

    // Each returns whether the view changed; a view that cannot be reached (beyond the limits,
    // or not finite) stays as it is, or stops at the limit.
    // `steps` notches in (positive) or out about the pixel (px, py), which keeps its scene point.
    bool ZoomAbout(HReal px, HReal py, int steps);
    bool PanBy(HReal dx, HReal dy);
    // The scene box fills a surface of width × height pixels, centred, with a margin.
    bool Fit(HReal minX, HReal minY, HReal maxX, HReal maxY, HReal width, HReal height);
    // Zoom 1, no pan.
    bool Reset();

private:
    bool Set(HReal zoom, HReal panX, HReal panY);

    HReal zoom_ = 1;
    HReal panX_ = 0, panY_ = 0;
};
