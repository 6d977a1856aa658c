// "Вид" → "Фокус пучка": the dock and what joins it to the launch and the canvas. The readout
// is of the rays on the canvas: made when a launch ends or the dock opens, gone with the rays.

#include <QAction>
#include <QMenu>

#include "ui/floating_dock.h"
#include "ui/focus_dock.h"
#include "ui/main_window.h"

void TWin::CreateFocusReadout() {
    focusDock_ = new FocusDock(*this);
    addDockWidget(Qt::RightDockWidgetArea, focusDock_);
    focusDock_->hide();
    FloatOverRightEdge(*focusDock_, *this, DockCorner::TopRight, 440, 420);
    QAction* show = focusDock_->toggleViewAction();
    show->setText(tr("Фокус пучка"));
    ViewMenu()->addAction(show);
    connect(launcher_, &LaunchController::raysGone, focusDock_, &FocusDock::Forget);
    connect(launcher_, &LaunchController::raysTraced, this, &TWin::ReadFocus);
    connect(show, &QAction::toggled, this, [this](bool open) {
        if (open)
            ReadFocus();
        else
            focusDock_->Forget();
        ShowOverlays();
    });
}

void TWin::ReadFocus() {
    if (!focusDock_->toggleViewAction()->isChecked() || !launcher_->RaysShown() ||
        launcher_->Tracing())
        return;
    focusDock_->Read(launcher_->Launched());
    ShowOverlays();
}
