// "Вид" → "Линейка": while the item is checked, a left drag on the canvas measures (its usual
// meanings, moving an element or launching the bundle, wait until it is unchecked); the
// reading stands beside the pointer and in the status bar. The view's gestures, the menus and
// the right button keep their meanings (during a measurement the right button does nothing,
// as during a ray drag). Measuring changes neither the scene nor its file.

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/focus_dock.h"
#include "ui/main_window.h"
#include "ui/ray_hits_dock.h"
#include "ui/status_line.h"

namespace {

// A press this near the last segment's start, in pixels, starts the second arm of an angle.
constexpr double kSameStartPixels = 6;

const char* const kRulerIdle = QT_TRANSLATE_NOOP(
    "TWin", "Линейка: протяните мышь — длина и направление; от начала отрезка — угол между двумя");

}  // namespace

void TWin::CreateRuler() {
    rulerAction_ = ViewMenu()->addAction(tr("Линейка"));
    rulerAction_->setCheckable(true);
    connect(rulerAction_, &QAction::toggled, this, &TWin::SetRulerOn);
}

bool TWin::RulerOn() const { return rulerAction_ && rulerAction_->isChecked(); }

void TWin::SetRulerOn(bool on) {
    if (rulerAction_->isChecked() != on) {
        rulerAction_->setChecked(on);  // comes back here through the toggle
        return;
    }
    // A drag whose release a menu took must not go on under the other meaning.
    AbandonDrag();
    ruler_.Clear();
    ShowOverlays();
    if (status_) status_->Refresh();
}

QString TWin::RulerHint() const {
    const QString reading = ruler_.Reading(RulerDecimals());
    return reading.isEmpty() ? tr(kRulerIdle) : tr("Линейка: %1").arg(reading);
}

int TWin::RulerDecimals() const {
    const double unitsPerPixel = 1 / static_cast<double>(canvas_->View().Zoom());
    const double d = std::ceil(-std::log10(unitsPerPixel) - 1e-9);
    return static_cast<int>(std::clamp(d, 0.0, 6.0)) + 1;
}

void TWin::RulerPress(int x, int y) {
    HReal sx, sy;
    canvas_->View().ToScene(x, y, sx, sy);
    bool onLastStart = false;
    if (const auto& last = ruler_.Current(); last && !ruler_.Dragging()) {
        const QPointF start = PixelPoint(
            QPointF(static_cast<double>(last->from.x), static_cast<double>(last->from.y)));
        onLastStart = std::hypot(start.x() - x, start.y() - y) <= kSameStartPixels;
    }
    ruler_.Press({sx, sy}, onLastStart);
    ShowOverlays();
}

void TWin::RulerMove(int x, int y) {
    HReal sx, sy;
    canvas_->View().ToScene(x, y, sx, sy);
    ruler_.Move({sx, sy});
    canvas_->update();
}

void TWin::RulerRelease(int x, int y) {
    HReal sx, sy;
    canvas_->View().ToScene(x, y, sx, sy);
    ruler_.Release({sx, sy});
    ShowOverlays();
}

void TWin::ShowOverlays() {
    if (highlighted_ < 0 && !ruler_.Current() && !rayInspector_->Inspected() &&
        !focusDock_->Readout())
        canvas_->SetOverlay(nullptr);
    else
        canvas_->SetOverlay([this](QPainter& p) { PaintOverlays(p); });
}

void TWin::PaintOverlays(QPainter& p) {
    const auto toPixel = [this](QPointF scene) { return PixelPoint(scene); };
    rayInspector_->PaintMark(p, canvas_->rect(), toPixel);
    focusDock_->PaintMarks(p, canvas_->rect(), toPixel);
    PaintHighlight(p);
    ruler_.Paint(
        p,
        [this](RulerPoint at) {
            return PixelPoint(QPointF(static_cast<double>(at.x), static_cast<double>(at.y)));
        },
        RulerDecimals());
}
