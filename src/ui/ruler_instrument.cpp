// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ruler_instrument.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/canvas.h"
#include "ui/window_texts.h"

// The ruler's texts are the window's: they keep its translation context.
namespace {

// A press this near the last segment's start, in pixels, starts the second arm of an angle.
constexpr double kSameStartPixels = 6;

const char* const kRulerIdle = QT_TRANSLATE_NOOP(
    "TWin", "Линейка: протяните мышь — длина и направление; от начала отрезка — угол между двумя");

}  // namespace

void RulerInstrument::Attach(const InstrumentContext& context) {
    canvas_ = &context.canvas;
    marksChanged_ = context.marksChanged;
    action_ = context.viewMenu.addAction(WindowTexts::tr("Линейка"));
    action_->setCheckable(true);
    action_->setObjectName(QStringLiteral("viewRuler"));
    connect(action_, &QAction::toggled, this, &RulerInstrument::SetOn);
}

bool RulerInstrument::On() const { return action_ && action_->isChecked(); }

void RulerInstrument::SetOn(bool on) {
    if (action_->isChecked() != on) {
        action_->setChecked(on);  // comes back here through the toggle
        return;
    }
    ruler_.Clear();
    emit switched();
    marksChanged_();
}

QString RulerInstrument::Hint() const {
    const QString reading = ruler_.Reading(Decimals());
    if (reading.isEmpty()) return WindowTexts::tr(kRulerIdle);
    return WindowTexts::tr("Линейка: %1").arg(reading);
}

int RulerInstrument::Decimals() const {
    const double unitsPerPixel = 1 / static_cast<double>(canvas_->View().Zoom());
    const double d = std::ceil(-std::log10(unitsPerPixel) - 1e-9);
    return static_cast<int>(std::clamp(d, 0.0, 6.0)) + 1;
}

RulerPoint RulerInstrument::SceneAt(int x, int y) const {
    RulerPoint at;
    canvas_->View().ToScene(x, y, at.x, at.y);
    return at;
}

bool RulerInstrument::Press(int x, int y) {
    if (!On()) return false;
    bool onLastStart = false;
    if (const auto& last = ruler_.Current(); last && !ruler_.Dragging()) {
        HReal px, py;
        canvas_->View().ToPixels(static_cast<double>(last->from.x),
                                 static_cast<double>(last->from.y), px, py);
        onLastStart = std::hypot(static_cast<double>(px) - x, static_cast<double>(py) - y) <=
                      kSameStartPixels;
    }
    ruler_.Press(SceneAt(x, y), onLastStart);
    marksChanged_();
    return true;
}

void RulerInstrument::Move(int x, int y) {
    if (!ruler_.Dragging()) return;
    ruler_.Move(SceneAt(x, y));
    canvas_->update();
}

void RulerInstrument::Release(int x, int y) {
    if (!ruler_.Dragging()) return;
    ruler_.Release(SceneAt(x, y));
    marksChanged_();
}

void RulerInstrument::PaintMarks(QPainter& p, const CanvasMapping& map) const {
    ruler_.Paint(
        p,
        [&map](RulerPoint at) {
            return map.toPixel(QPointF(static_cast<double>(at.x), static_cast<double>(at.y)));
        },
        Decimals());
}
