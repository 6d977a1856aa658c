// "Вид" → "Инспектор луча": the dock and what joins it to the canvas. While the dock is open a
// left press near a drawn kept ray chooses that ray (the press goes no further: neither a drag
// of the element under it nor a launch begins); any other press means what it always does.

#include <QAction>
#include <QMenu>

#include "trace/ray_pick.h"
#include "ui/floating_dock.h"
#include "ui/main_window.h"
#include "ui/ray_hits_dock.h"

void TWin::CreateInspector() {
    rayInspector_ = new RayInspectorDock(*this);
    addDockWidget(Qt::RightDockWidgetArea, rayInspector_);
    rayInspector_->hide();
    FloatOverRightEdge(*rayInspector_, *this, DockCorner::BottomRight, 1000, 260);
    QAction* show = rayInspector_->toggleViewAction();
    show->setText(tr("Инспектор луча"));
    ViewMenu()->addAction(show);
    connect(show, &QAction::toggled, this, [this](bool open) {
        // Closed, it marks nothing; opened again, it waits for a new click.
        if (!open && rayInspector_->Inspected()) {
            rayInspector_->Forget();
            ShowOverlays();
        }
    });
    // The inspected ray goes with the rays it belonged to.
    connect(launcher_, &LaunchController::raysGone, rayInspector_, &RayInspectorDock::Forget);
    // The component names of the list follow the scheme (a deletion renumbers them).
    connect(this, &TWin::SceneChanged, rayInspector_, [this] { rayInspector_->Follow(); });
}

bool TWin::InspectAt(int x, int y) {
    // Only rays drawn through the optics as they stand: a ray of a frame cut short or of a
    // scheme changed since is not one the inspector can trace again.
    if (!rayInspector_->toggleViewAction()->isChecked() || !launcher_->RaysShown() ||
        launcher_->Tracing() || ButtonDown || !launcher_->RaysCurrent())
        return false;
    const std::optional<std::size_t> ray =
        PickRay(launcher_->LastBundle(), canvas_->View(), App->MashtabX, App->MashtabY, x, y);
    if (!ray) return false;
    rayInspector_->Inspect(*ray);
    ShowOverlays();
    return true;
}
