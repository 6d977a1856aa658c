// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A drawing surface that keeps every primitive with its pen, for the tests.

#include <string>
#include <vector>

#include "scene/drawing_surface.h"

struct RecordedPrimitive {
    enum Kind { Line, Arc } kind;
    LumoPen pen;
    HReal c[8];        // X1, Y1, X2, Y2 (and X3, Y3, X4, Y4 for arcs), window pixels
    int heldContexts;  // BufForDC while it was drawn
};

class RecordingSurface : public TLumoWin {
public:
    std::vector<RecordedPrimitive> primitives;
    std::vector<std::string> errorMessages;
    int acquired = 0;
    int released = 0;
    // The view the root applies here; the identity unless a test sets one.
    ViewTransform view;

    const ViewTransform& View() const override { return view; }

    void ErrorMessage(const std::string& S) override { errorMessages.push_back(S); }

    std::vector<RecordedPrimitive> LinesWithColor(ColorType color) const {
        std::vector<RecordedPrimitive> out;
        for (const auto& p : primitives)
            if (p.kind == RecordedPrimitive::Line && p.pen.Color == color) out.push_back(p);
        return out;
    }

protected:
    void AcquireContext() override { ++acquired; }
    void ReleaseContext() override { ++released; }
    void DrawLine(const LumoPen& pen, HReal X1, HReal Y1, HReal X2, HReal Y2) override {
        primitives.push_back(
            {RecordedPrimitive::Line, pen, {X1, Y1, X2, Y2, 0, 0, 0, 0}, BufForDC});
    }
    void DrawArc(const LumoPen& pen, HReal X1, HReal Y1, HReal X2, HReal Y2, HReal X3, HReal Y3,
                 HReal X4, HReal Y4) override {
        primitives.push_back(
            {RecordedPrimitive::Arc, pen, {X1, Y1, X2, Y2, X3, Y3, X4, Y4}, BufForDC});
    }
};
