// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/view_control.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <cmath>

#include "scene/bounding_box.h"
#include "scene/scene_document.h"
#include "scene/scene_root.h"
#include "ui/canvas.h"
#include "ui/launch_controller.h"
#include "ui/window_texts.h"

namespace {

// The menu's zoom steps are two notches of the wheel: half an octave.
constexpr int kMenuNotches = 2;

// The items are the window's texts: they keep its translation context.

}  // namespace

ViewControl::ViewControl(LumoCanvas& canvas, SceneDocument& doc, LaunchController& launcher,
                         std::function<bool()> mayChange, std::function<void()> changed,
                         QObject* parent)
    : QObject(parent),
      canvas_(canvas),
      doc_(doc),
      launcher_(launcher),
      mayChange_(std::move(mayChange)),
      changed_(std::move(changed)) {}

void ViewControl::AddMenuItems(QMenu& menuRef) {
    QMenu* menu = &menuRef;
    QAction* in = menu->addAction(WindowTexts::tr("Увеличить"));
    in->setShortcut(QKeySequence::ZoomIn);
    connect(in, &QAction::triggered, this, [this] { ZoomStep(kMenuNotches); });
    QAction* out = menu->addAction(WindowTexts::tr("Уменьшить"));
    out->setShortcut(QKeySequence::ZoomOut);
    connect(out, &QAction::triggered, this, [this] { ZoomStep(-kMenuNotches); });
    QAction* one = menu->addAction(WindowTexts::tr("Масштаб 1:1"));
    one->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    connect(one, &QAction::triggered, this, &ViewControl::ZoomOne);
    QAction* all = menu->addAction(WindowTexts::tr("Показать всё"));
    connect(all, &QAction::triggered, this, &ViewControl::ShowAll);
    menu->addSeparator();
    gridAction_ = menu->addAction(WindowTexts::tr("Сетка"));
    gridAction_->setCheckable(true);
    gridAction_->setObjectName(QStringLiteral("viewGrid"));
    connect(gridAction_, &QAction::toggled, &launcher_, &LaunchController::RepaintKeepingRays);
    // Off at the start: the launch and the drag behave as they always did until it is asked for.
    QAction* live = menu->addAction(WindowTexts::tr("Трассировать при перемещении"));
    live->setCheckable(true);
    live->setObjectName(QStringLiteral("viewLiveTracing"));
    connect(live, &QAction::toggled, &launcher_, &LaunchController::SetLive);
}

void ViewControl::ChangeView(const std::function<bool(ViewTransform&, HReal, HReal)>& change) {
    if (!mayChange_()) return;
    ViewTransform view = canvas_.View();
    if (!change(view, canvas_.width(), canvas_.height())) return;
    canvas_.SetView(view);
    changed_();
}

QPointF ViewControl::ScenePoint(QPointF pixel) const {
    HReal x, y;
    canvas_.View().ToScene(pixel.x(), pixel.y(), x, y);
    return QPointF(static_cast<double>(x), static_cast<double>(y));
}

QPointF ViewControl::PixelPoint(QPointF scene) const {
    HReal x, y;
    canvas_.View().ToPixels(scene.x(), scene.y(), x, y);
    return QPointF(static_cast<double>(x), static_cast<double>(y));
}

void ViewControl::ZoomStep(int notches) {
    ChangeView([notches](ViewTransform& v, HReal w, HReal h) {
        return v.ZoomAbout(w / 2, h / 2, notches);
    });
}

void ViewControl::ZoomOne() {
    ChangeView([](ViewTransform& v, HReal, HReal) { return v.Reset(); });
}

void ViewControl::ShowAll() {
    BoxBuilder extent;
    // The components' boxes are kept up to date with their places by settling.
    doc_.Optics().Settle();
    for (int i = 0; i < doc_.Optics().GetCount(); ++i) {
        BoundBox box;
        if (doc_.Optics().Component(i)->BoundInMaster(box)) extent.TakeBox(box);
    }
    // The rays on the canvas: every point they pass, the ends of the free segments too.
    if (launcher_.RaysCurrent()) {
        // A point beyond the doubles of the boxes would leave no box at all: it is left out.
        const auto take = [&extent](HReal x, HReal y) {
            if (std::isfinite(static_cast<double>(x)) && std::isfinite(static_cast<double>(y)))
                extent.TakePoint(x, y);
        };
        const KeptBundle& kept = launcher_.LastBundle();
        for (std::size_t i = 0; i < kept.RayCount(); ++i) {
            const RayPath path = kept.Path(i);
            take(path.start.X, path.start.Y);
            for (const HitRecord& h : path.hits) take(h.x, h.y);
            if (path.end == RayEnd::Free || path.end == RayEnd::Missed)
                take(path.last.X + path.last.V, path.last.Y + path.last.U);
        }
    }
    BoundBox all;
    // Nothing to show: the view at the start.
    if (!extent.Widened(all)) {
        ZoomOne();
        return;
    }
    ChangeView([&all](ViewTransform& v, HReal w, HReal h) {
        return v.Fit(all.minX, all.minY, all.maxX, all.maxY, w, h);
    });
}

bool ViewControl::GridShown() const { return gridAction_ && gridAction_->isChecked(); }

void ViewControl::Wheel(int x, int y, int notches) {
    ChangeView([=](ViewTransform& v, HReal, HReal) { return v.ZoomAbout(x, y, notches); });
}

void ViewControl::PanFrom(int x, int y) {
    panning_ = mayChange_();
    panLast_ = QPoint(x, y);
}

void ViewControl::PanTo(int x, int y) {
    if (!panning_) return;
    const QPoint step = QPoint(x, y) - panLast_;
    panLast_ = QPoint(x, y);
    ChangeView([step](ViewTransform& v, HReal, HReal) { return v.PanBy(step.x(), step.y()); });
}
