// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A drawing surface that takes a bundle's lines cut ahead on the tracing threads (see
// cut_lines.h) besides the primitives of every surface, and that has lines held back by a
// launch drawn before its device is looked at or changed.

#include <functional>
#include <memory>

#include "render/cut_lines.h"
#include "scene/drawing_surface.h"

class RaySurface : public TLumoWin {
public:
    // A cutter for the surface as it is now, to be used on other threads while it stays so;
    // nullptr when this surface has nothing to do ahead.
    virtual std::unique_ptr<LineCutter> MakeLineCutter() const { return nullptr; }
    // Lines a cutter of this surface cut into `cut`, as LumoLines draws the lines they were cut
    // from: handed over as they are (and may be taken from `cut`) while the device is still the
    // one they were cut for. False, with nothing drawn, when it is not: the caller draws the
    // lines themselves.
    bool LumoCutLines(CutLines& cut, ColorType Color, StyleType Style, ThikType Thik);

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

    // Within a held context: draws lines this surface's cutter made and returns true, or
    // returns false having drawn nothing when they were not made for the device as it is.
    // The lines may be taken from `cut`.
    virtual bool DrawCutLines(const LumoPen& pen, CutLines& cut) {
        (void)pen, (void)cut;
        return false;
    }

private:
    const std::function<void()>* drawHeld_ = nullptr;
};
