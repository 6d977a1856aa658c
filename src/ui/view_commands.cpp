// The menu "Вид" and the view's gestures: zooming (the wheel about the cursor, the menu about
// the canvas's centre), panning (the middle button, or Space with the left one), the view
// back at 1:1, everything in sight, and the grid. None of it changes the scene or its file.

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <cmath>

#include "scene/bounding_box.h"
#include "scene/scene_root.h"
#include "ui/main_window.h"
#include "ui/status_line.h"

namespace {

// The menu's zoom steps are two notches of the wheel: half an octave.
constexpr int kMenuNotches = 2;

}  // namespace

void TWin::CreateViewMenu() {
    QMenu* menu = ViewMenu();
    QAction* in = menu->addAction(tr("Увеличить"));
    in->setShortcut(QKeySequence::ZoomIn);
    connect(in, &QAction::triggered, this, [this] { ZoomStep(kMenuNotches); });
    QAction* out = menu->addAction(tr("Уменьшить"));
    out->setShortcut(QKeySequence::ZoomOut);
    connect(out, &QAction::triggered, this, [this] { ZoomStep(-kMenuNotches); });
    QAction* one = menu->addAction(tr("Масштаб 1:1"));
    one->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    connect(one, &QAction::triggered, this, &TWin::ZoomOne);
    QAction* all = menu->addAction(tr("Показать всё"));
    connect(all, &QAction::triggered, this, &TWin::ShowAll);
    menu->addSeparator();
    gridAction_ = menu->addAction(tr("Сетка"));
    gridAction_->setCheckable(true);
    connect(gridAction_, &QAction::toggled, launcher_, &LaunchController::RepaintKeepingRays);
    // Off at the start: the launch and the drag behave as specified until it is asked for.
    QAction* live = menu->addAction(tr("Трассировать при перемещении"));
    live->setCheckable(true);
    connect(live, &QAction::toggled, launcher_, &LaunchController::SetLive);
}

bool TWin::ViewMayChange() const { return !drag_->Holding() && !launcher_->Tracing(); }

void TWin::ChangeView(const std::function<bool(ViewTransform&, HReal, HReal)>& change) {
    if (!ViewMayChange()) return;
    ViewTransform view = canvas_->View();
    if (!change(view, canvas_->width(), canvas_->height())) return;
    canvas_->SetView(view);
    // The scene point under the pointer is another one now.
    if (status_) status_->Refresh();
}

QPointF TWin::ScenePoint(QPointF pixel) const {
    HReal x, y;
    canvas_->View().ToScene(pixel.x(), pixel.y(), x, y);
    return QPointF(static_cast<double>(x), static_cast<double>(y));
}

QPointF TWin::PixelPoint(QPointF scene) const {
    HReal x, y;
    canvas_->View().ToPixels(scene.x(), scene.y(), x, y);
    return QPointF(static_cast<double>(x), static_cast<double>(y));
}

void TWin::ZoomStep(int notches) {
    ChangeView([notches](ViewTransform& v, HReal w, HReal h) {
        return v.ZoomAbout(w / 2, h / 2, notches);
    });
}

void TWin::ZoomOne() {
    ChangeView([](ViewTransform& v, HReal, HReal) { return v.Reset(); });
}

void TWin::ShowAll() {
    BoxBuilder extent;
    // The components' boxes are kept up to date with their places by settling.
    App->Settle();
    for (int i = 0; i < App->GetCount(); ++i) {
        BoundBox box;
        if (App->Component(i)->BoundInMaster(box)) extent.TakeBox(box);
    }
    // The rays on the canvas: every point they pass, the ends of the free segments too.
    if (launcher_->RaysCurrent()) {
        // A point beyond the doubles of the boxes would leave no box at all: it is left out.
        const auto take = [&extent](HReal x, HReal y) {
            if (std::isfinite(static_cast<double>(x)) && std::isfinite(static_cast<double>(y)))
                extent.TakePoint(x, y);
        };
        const KeptBundle& kept = launcher_->LastBundle();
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

bool TWin::GridShown() const { return gridAction_ && gridAction_->isChecked(); }

void TWin::Wheel(int x, int y, int notches) {
    ChangeView([=](ViewTransform& v, HReal, HReal) { return v.ZoomAbout(x, y, notches); });
}

void TWin::PanFrom(int x, int y) {
    panning_ = ViewMayChange();
    panLast_ = QPoint(x, y);
}

void TWin::PanTo(int x, int y) {
    if (!panning_) return;
    const QPoint step = QPoint(x, y) - panLast_;
    panLast_ = QPoint(x, y);
    ChangeView([step](ViewTransform& v, HReal, HReal) { return v.PanBy(step.x(), step.y()); });
}
