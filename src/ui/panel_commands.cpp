// SPDX-License-Identifier: GPL-3.0-or-later
// The status bar and the element list of the main window, and what joins them to the canvas
// and the scheme.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "scene/scene_root.h"
#include "ui/element_highlight.h"
#include "ui/element_list_dock.h"
#include "ui/focus_dock.h"
#include "ui/main_window.h"
#include "ui/ray_hits_dock.h"
#include "ui/side_dock.h"
#include "ui/status_line.h"

namespace {

QString Bare(const QAction* entry) { return entry->text().remove(QLatin1Char('&')); }

}  // namespace

void TWin::CreatePanels() {
    status_ = new StatusLine(*this, *statusBar());
    // The status bar follows the pointer without a button held; the mouse handlers of the
    // canvas ignore such moves.
    canvas_->setMouseTracking(true);

    elementList_ = new ElementListDock(*this);
    // Wide enough for a whole row when it first opens; the canvas keeps its size whatever the
    // rows hold later.
    DockOnTheRight(*this, *elementList_, [this] { return elementList_->RowWidth(); });
    QAction* show = elementList_->toggleViewAction();
    show->setText(tr("Список элементов"));
    ViewMenu()->addAction(show);
    // The teacher's docks share the right side as tabs: none covers another.
    tabifyDockWidget(&RayInspector(), &FocusReadout());
    tabifyDockWidget(&FocusReadout(), elementList_);

    connect(launcher_, &LaunchController::traceBegan, status_, &StatusLine::TraceBegan);
    connect(launcher_, &LaunchController::traceProgress, status_, &StatusLine::TraceProgress);
    connect(launcher_, &LaunchController::traceEnded, status_, &StatusLine::TraceEnded);

    connect(this, &TWin::SceneChanged, this, [this] {
        elementList_->Follow();
        status_->Refresh();
    });
}

QMenu* TWin::ViewMenu() {
    const QString title = tr("Вид");
    const QList<QAction*> bar = menuBar()->actions();
    for (QAction* entry : bar)
        if (entry->menu() && Bare(entry) == title) return entry->menu();
    // After "Правка", before "Лучи".
    auto* menu = new QMenu(title, this);
    QAction* before = nullptr;
    for (int i = 0; i + 1 < bar.size(); ++i)
        if (Bare(bar[i]) == tr("Правка")) before = bar[i + 1];
    if (before)
        menuBar()->insertMenu(before, menu);
    else
        menuBar()->addMenu(menu);
    return menu;
}
