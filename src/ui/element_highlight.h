// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mark of the element chosen in the element list: a frame around it on the canvas, or,
// when it lies off the canvas, an arrow at the canvas's edge pointing the way to it. Painted
// over the canvas image, never into it: the drawing of the scene stays as it is.

#include <QPointF>
#include <QRect>
#include <functional>

#include "ui/instrument.h"

class QPainter;
class TGroup;

void PaintElementHighlight(QPainter& p, const TGroup& element, QRect canvas,
                           const std::function<QPointF(QPointF)>& toPixel);

// The mark of the chosen element as an instrument of the window.
class ElementHighlight : public Instrument {
public:
    void Attach(const InstrumentContext& context) override;
    bool Marks() const override { return marked_ >= 0; }
    void PaintMarks(QPainter& p, const CanvasMapping& map) const override;

    // Element `index` is marked (-1: none).
    void Mark(int index);
    int Marked() const { return marked_; }

private:
    const SceneDocument* doc_ = nullptr;
    std::function<void()> marksChanged_;
    int marked_ = -1;
};
