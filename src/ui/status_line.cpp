// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/status_line.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "scene/scene_root.h"
#include "ui/element_titles.h"
#include "ui/main_window.h"

namespace {

const char* const kOverNothing = QT_TRANSLATE_NOOP(
    "StatusLine", "Протяните мышь — запуск лучей; правая кнопка — выбор компонента");
const char* const kOverElement = QT_TRANSLATE_NOOP(
    "StatusLine",
    "%1: протяните — перемещение, щелчок — параметры элемента; правая кнопка — выбор компонента");
const char* const kMoving =
    QT_TRANSLATE_NOOP("StatusLine", "%1: перемещение; правая кнопка — поворот на 15°");
const char* const kRayFromHere =
    QT_TRANSLATE_NOOP("StatusLine", "Протяните мышь — направление пучка");
const char* const kRayDrawn =
    QT_TRANSLATE_NOOP("StatusLine", "Отпустите кнопку — запуск лучей в этом направлении");
const char* const kTracing =
    QT_TRANSLATE_NOOP("StatusLine", "Трассировка: %1 из %2 — Esc: остановить");
const char* const kCloseWaits =
    QT_TRANSLATE_NOOP("StatusLine", "; закрытие окна — по окончании трассировки");

// As many decimals as one pixel of the canvas is worth in scene units: whole units at 1:1.
int DecimalsForPixel(double sceneUnitsPerPixel) {
    if (!(sceneUnitsPerPixel > 0) || !std::isfinite(sceneUnitsPerPixel)) return 0;
    const double d = std::ceil(-std::log10(sceneUnitsPerPixel) - 1e-9);
    return static_cast<int>(std::clamp(d, 0.0, 6.0));
}

}  // namespace

StatusLine::StatusLine(TWin& win, QStatusBar& bar)
    : QObject(&bar), win_(win), hint_(new QLabel(&bar)), pointer_(new QLabel(&bar)) {
    hint_->setObjectName(QStringLiteral("statusHint"));
    pointer_->setObjectName(QStringLiteral("statusPointer"));
    // A long hint is cut at the bar's end rather than widening the window; the bar is as
    // high with text as without, so the canvas never changes its size (and repaints) for it.
    hint_->setMinimumWidth(1);
    for (QLabel* label : {hint_, pointer_}) label->setMinimumHeight(label->fontMetrics().height());
    bar.addWidget(hint_, 1);
    bar.addPermanentWidget(pointer_);
    win_.Canvas().installEventFilter(this);
}

QString StatusLine::Hint() const { return hint_->text(); }

QString StatusLine::Pointer() const { return pointer_->text(); }

void StatusLine::PointerAt(QPoint pixel) {
    at_ = pixel;
    const QPointF here = win_.View().ScenePoint(pixel);
    const QPointF next = win_.View().ScenePoint(pixel + QPoint(1, 0));
    const int decimals = DecimalsForPixel(std::hypot(next.x() - here.x(), next.y() - here.y()));
    pointer_->setText(QStringLiteral("X: %1   Y: %2")
                          .arg(here.x(), 0, 'f', decimals)
                          .arg(here.y(), 0, 'f', decimals));
    if (!tracing_) hint_->setText(HintAt(pixel));
}

void StatusLine::PointerGone() {
    // A drag goes on outside the canvas (the canvas holds the mouse): its moves still come.
    if (win_.Drag().DragInProgress()) return;
    at_.reset();
    pointer_->clear();
    if (!tracing_) hint_->clear();
}

void StatusLine::Refresh() {
    if (tracing_) return;
    if (at_)
        PointerAt(*at_);
    else
        hint_->clear();
}

QString StatusLine::HintAt(QPoint pixel) const {
    // The ruler takes the left drag: its reading, or what a drag will measure.
    if (win_.Ruler().On()) return win_.Ruler().Hint();
    if (win_.Drag().DragInProgress()) {
        if (win_.Drag().DragKind() == ElementDragTool::PRegim::MouseMove) {
            const int index = win_.Drag().DraggedElement();
            if (index < 0 || index >= win_.Scene().GetCount()) return QString();
            return tr(kMoving).arg(ElementTitle(*win_.Scene().Component(index), index));
        }
        return tr(pixel == win_.Drag().DragFrom() ? kRayFromHere : kRayDrawn);
    }
    const QPointF at = win_.View().ScenePoint(pixel);
    int index = 0;
    if (win_.Scene().MouseInt(at.x(), at.y(), index))
        return tr(kOverElement).arg(ElementTitle(*win_.Scene().Component(index), index));
    return tr(kOverNothing);
}

void StatusLine::TraceBegan(int total) {
    tracing_ = true;
    total_ = total;
    TraceProgress(0, false);
}

void StatusLine::TraceProgress(int done, bool closeAsked) {
    hint_->setText(tr(kTracing).arg(done).arg(total_) + (closeAsked ? tr(kCloseWaits) : QString()));
}

void StatusLine::TraceEnded() {
    tracing_ = false;
    Refresh();
}

bool StatusLine::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::Leave:
            PointerGone();
            break;
        // Where the pointer is, before the canvas acts on it: a pan or a zoom moves the scene
        // under it, and what the bar shows then is worked out for this pixel.
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            at_ = static_cast<QMouseEvent*>(event)->position().toPoint();
            break;
        case QEvent::Wheel:
            at_ = static_cast<QWheelEvent*>(event)->position().toPoint();
            break;
        default:
            break;
    }
    return false;
}
