// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The abstract drawing surface the scene root draws through: the window's canvas, the
// recorder of the tests and the picture writer of the headless tool implement it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/records.h"
#include "scene/view_transform.h"

// The pen of one primitive, made from a colour number, a pattern and a width.
struct LumoPen {
    ColorType Color = 0;   // colour number of the colour table
    std::int32_t Rgb = 0;  // that colour as R + 256·G + 65536·B
    StyleType Style = 0;   // 0 solid, 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot
    ThikType Width = 0;
};

// A line in window pixels, as the scene root hands it to the surface.
struct PixelLine {
    HReal x1, y1, x2, y2;
};

class TLumoWin {
public:
    virtual ~TLumoWin() = default;

    // Counted hold on the drawing context: nested drawing shares one context.
    void H_GetDC();
    void H_ReleaseDC();  // with none held: fatal error 10

    // Window pixel coordinates, already whole numbers. They are kept as reals so that a
    // point far outside the window still gives the right (clipped) line.
    void LumoLine(HReal X1, HReal Y1, HReal X2, HReal Y2, ColorType Color, StyleType Style,
                  ThikType Thik);
    // The arc of the circle inscribed in the box (X1, Y1)-(X2, Y2), counter-clockwise on the
    // screen from the ray through (X3, Y3) to the ray through (X4, Y4); equal rays: whole circle.
    void LumoCircle(HReal X1, HReal Y1, HReal X2, HReal Y2, HReal X3, HReal Y3, HReal X4, HReal Y4,
                    ColorType Color, StyleType Style, ThikType Thik);
    // Lines of one pen, one after another: the same as LumoLine for each of them in turn.
    void LumoLines(const PixelLine* lines, std::size_t count, ColorType Color, StyleType Style,
                   ThikType Thik);

    // The "Внимание !" box of the file commands; the default writes to standard error.
    virtual void ErrorMessage(const std::string& S);

    // How this surface shows the scene: the window's zoom and pan. Pictures and recorders
    // show it as it is (the identity).
    virtual const ViewTransform& View() const;

    std::uint8_t BufForDC = 0;

protected:
    // Called when the hold goes from 0 to 1 and from 1 to 0.
    virtual void AcquireContext() {}
    virtual void ReleaseContext() {}

    virtual void DrawLine(const LumoPen& pen, HReal X1, HReal Y1, HReal X2, HReal Y2) = 0;
    virtual void DrawArc(const LumoPen& pen, HReal X1, HReal Y1, HReal X2, HReal Y2, HReal X3,
                         HReal Y3, HReal X4, HReal Y4) = 0;
    // Within a held context; by default DrawLine for each line.
    virtual void DrawLines(const LumoPen& pen, const PixelLine* lines, std::size_t count);

    // The pen of a primitive from its three style arguments.
    static LumoPen MakePen(ColorType Color, StyleType Style, ThikType Thik);
};
