#pragma once
// The abstract drawing surface the scene root draws through: the window's canvas, the
// recorder of the tests and the picture writer of the headless tool implement it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
    virtual bool ThinRule(ColorType Color, StyleType Style, ThikType Thik, ThinCutRule& rule) const {
        (void)Color, (void)Style, (void)Thik, (void)rule;
        return false;
    }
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
    // A cutter for the surface as it is now, to be used on other threads while it stays so;
    // nullptr when this surface has nothing to do ahead.
    virtual std::unique_ptr<LineCutter> MakeLineCutter() const { return nullptr; }
    // Lines a cutter of this surface cut into `cut`, as LumoLines draws the lines they were cut
    // from: handed over as they are (and may be taken from `cut`) while the device is still the
    // one they were cut for. False, with nothing drawn, when it is not: the caller draws the
    // lines themselves.
    bool LumoCutLines(CutLines& cut, ColorType Color, StyleType Style, ThikType Thik);

    // The "Внимание !" box of the file commands; the default writes to standard error.
    virtual void ErrorMessage(const std::string& S);

    // How this surface shows the scene: the window's zoom and pan. Pictures and recorders
    // show it as it is (the identity).
    virtual const ViewTransform& View() const;

    std::uint8_t BufForDC = 0;

    // A caller that holds lines back to hand them over together later (a bundle drawn a run
    // of rays at a time) lets the surface have them drawn at once, by `drawHeld`, whenever its
    // device is to be looked at or changed, so that every line lands where and when it would
    // have; nullptr once none are held.
    void HoldLines(const std::function<void()>* drawHeld) { drawHeld_ = drawHeld; }

protected:
    // For surfaces: has the lines held back drawn, before the device is looked at or changed.
    void DrawHeldLines() {
        if (!drawHeld_) return;
        const std::function<void()>* draw = drawHeld_;
        drawHeld_ = nullptr;  // what it draws comes here without drawing them again
        (*draw)();
        drawHeld_ = draw;
    }

    // Called when the hold goes from 0 to 1 and from 1 to 0.
    virtual void AcquireContext() {}
    virtual void ReleaseContext() {}

    virtual void DrawLine(const LumoPen& pen, HReal X1, HReal Y1, HReal X2, HReal Y2) = 0;
    virtual void DrawArc(const LumoPen& pen, HReal X1, HReal Y1, HReal X2, HReal Y2, HReal X3,
                         HReal Y3, HReal X4, HReal Y4) = 0;
    // Within a held context; by default DrawLine for each line.
    virtual void DrawLines(const LumoPen& pen, const PixelLine* lines, std::size_t count);
    // Within a held context: draws lines this surface's cutter made and returns true, or
    // returns false having drawn nothing when they were not made for the device as it is.
    // The lines may be taken from `cut`.
    virtual bool DrawCutLines(const LumoPen& pen, CutLines& cut) {
        (void)pen, (void)cut;
        return false;
    }

private:
    static LumoPen MakePen(ColorType Color, StyleType Style, ThikType Thik);

    const std::function<void()>* drawHeld_ = nullptr;
};
