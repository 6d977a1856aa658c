// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lines cut ahead for a device: what a surface that sets thin lines itself does first with
// every line it is given, done on a bundle's tracing threads instead, and the lines so cut.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/records.h"
#include "scene/drawing_surface.h"

// A line already cut to a device's pixels, both ends within [-0.5, width - 0.5] ×
// [-0.5, height - 0.5], in doubles, with its colour as 0xAARRGGBB: what a surface that sets
// thin lines itself paints.
struct ThinLine {
    double x1, y1, x2, y2;
    std::uint32_t color;
};

// Lines of one pen cut ahead for one state of a surface's device, with the box of their ends;
// `device` 0 when they were not cut (the surface then draws the lines themselves).
struct CutLines {
    std::uint64_t device = 0;
    double left = 0, top = 0, right = 0, bottom = 0;
    std::vector<ThinLine> lines;
};

// How a cutter cuts the lines of one pen, for a caller that keeps most of a path's lines itself
// rather than hand them over one by one: a line both of whose ends lie within [-0.5, right] ×
// [-0.5, bottom] stays as it is, in doubles, with `color`; Cut decides for any other. Lines
// cut so are for `device`.
struct ThinCutRule {
    std::uint64_t device = 0;
    HReal right = 0, bottom = 0;
    std::uint32_t color = 0;
};

// What a surface does first with every line it is given, done ahead on another thread (a
// bundle's tracing threads) for the device as it was when the cutter was made.
class LineCutter {
public:
    virtual ~LineCutter() = default;
    // Safe to call on any thread, and on several at once.
    virtual void Cut(const PixelLine* lines, std::size_t count, ColorType Color, StyleType Style,
                     ThikType Thik, CutLines& out) const = 0;
    // The rule Cut follows for the pen's lines, when it keeps those on the image as they are;
    // false when it does not.
    virtual bool ThinRule(ColorType Color, StyleType Style, ThikType Thik,
                          ThinCutRule& rule) const {
        (void)Color, (void)Style, (void)Thik, (void)rule;
        return false;
    }
};
