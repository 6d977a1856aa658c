// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Вид" → "Линейка": while the item is checked, a left drag on the canvas measures (its usual
// meanings, moving an element or launching the bundle, wait until it is unchecked); the
// reading stands beside the pointer and in the status bar. The view's gestures, the menus and
// the right button keep their meanings (during a measurement the right button does nothing,
// as during a ray drag). Measuring changes neither the scene nor its file.

#include <QObject>
#include <QString>

#include "ui/canvas_tool.h"
#include "ui/instrument.h"
#include "ui/ruler_tool.h"

class QAction;

class RulerInstrument : public QObject, public Instrument, public CanvasTool {
    Q_OBJECT

public:
    void Attach(const InstrumentContext& context) override;
    bool Marks() const override { return ruler_.Current().has_value(); }
    void PaintMarks(QPainter& p, const CanvasMapping& map) const override;

    // Takes the press while the ruler is on.
    bool Press(int x, int y) override;
    void Move(int x, int y) override;
    void Release(int x, int y) override;
    bool Holding() const override { return ruler_.Dragging(); }

    bool On() const;
    void SetOn(bool on);
    const RulerTool& Measure() const { return ruler_; }
    // The status bar's text while the ruler is on.
    QString Hint() const;

signals:
    // The ruler was switched on or off (after its measurement was cleared).
    void switched();

private:
    // Decimals of a length at the current view: one more than a pixel is worth.
    int Decimals() const;
    RulerPoint SceneAt(int x, int y) const;

    LumoCanvas* canvas_ = nullptr;
    std::function<void()> marksChanged_;
    QAction* action_ = nullptr;
    RulerTool ruler_;
};
