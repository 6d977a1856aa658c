// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <algorithm>

#include "persistence/text_file.h"
#include "render/scene_renderer.h"
#include "scene/scene_load.h"
#include "scene/scene_root.h"
#include "trace/ray_bundle.h"
#include "ui/commands.h"
#include "ui/desktop_commands.h"
#include "ui/element_list_dock.h"
#include "ui/focus_dock.h"
#include "ui/help_menu.h"
#include "ui/main_menu.h"
#include "ui/message_boxes.h"
#include "ui/ray_hits_dock.h"
#include "ui/ray_look_menu.h"
#include "ui/status_line.h"
#include "ui/view_grid.h"
#include "ui/window_state.h"

namespace {

void PlatformBeep() { QApplication::beep(); }

// The drop-down menu of the bar holding `item`.
QMenu* MenuHolding(QMenuBar& bar, const QAction* item) {
    for (QAction* entry : bar.actions())
        if (QMenu* menu = entry->menu(); menu && menu->actions().contains(item)) return menu;
    return nullptr;
}

}  // namespace

TWin::TWin(QWidget* parent)
    : QMainWindow(parent),
      canvas_(new LumoCanvas(this)),
      doc_(std::make_unique<SceneDocument>(canvas_, RP)),
      App(&doc_->Optics()),
      launcher_(new LaunchController(
          *doc_, *canvas_, *this,
          [this] { return (drag_ && drag_->Holding()) || (history_ && history_->Open()); })),
      history_(new ActionHistory(
          *doc_, *launcher_,
          // The drag's element index points into the list the step may change.
          [this] { drag_->Abandon(); }, [this] { emit SceneChanged(); }, this)) {
    setWindowTitle(tr(" Компьютерное моделирование оптических процессов"));
    setCentralWidget(canvas_);
    files_ = new FileCommands(*this, *doc_, *launcher_, [this] { SceneReplaced(); });
    rays_ = new RayCommands(*this, *doc_, *history_);
    elements_ = new ElementCommands(*this, *doc_, *history_, *launcher_,
                                    [this] { return drag_->Holding(); });
    CreateMenu();
    CreateCanvasTools();
    CreatePanels();
    // Last in "Вид", after the docks and instruments.
    rayLook_ = new RayLookMenu(*launcher_, this);
    rayLook_->AddMenuItems(*ViewMenu());
    // The canvas's repaint and mouse, now that every part they reach is there.
    input_ = std::make_unique<CanvasInput>(CanvasInput::Parts{
        {&Ruler(), &RayInspector(), drag_.get()}, *drag_, *view_, *status_, *launcher_, [this] {
            canvas_->Clear();
            launcher_->Repainting();
            PaintContent(*canvas_);
        }});
    canvas_->SetClient(input_.get());
    SetBeepHandler(PlatformBeep);
    LoadStartupScene();
    desktop_->RefreshTitle();
    placeRestored_ = RestoreWindowState(*this, *ViewMenu());
}

// A launch still running stops first (it reads the scheme on its own thread), then the history
// goes (it holds components taken out of the scheme), then the root: its components draw
// through the canvas.
TWin::~TWin() {
    // A window closed has saved its state already, with its docks as they were shown.
    if (isVisible()) SaveWindowState(*this, *ViewMenu());
    // Hidden while what their menu items tell is still there: the window's own hiding of its
    // children comes after its members are gone.
    for (QDockWidget* dock : findChildren<QDockWidget*>()) dock->hide();
    launcher_->Abandon();
    canvas_->SetClient(nullptr);
    Highlight().Mark(-1);
    elementList_->Forget();
    history_->Clear();
    App = nullptr;
    doc_.reset();
}

void TWin::CreateMenu() {
    commands_ = LoadMenu(menuBar(), QStringLiteral(":/menu/main_menu.json"),
                         QStringLiteral("ГЛАВНОЕ МЕНЮ"));
    for (QAction* action : commands_) {
        const int command = CommandOf(action);
        connect(action, &QAction::triggered, this, [this, command] { Dispatch(command); });
    }
    history_->AddMenu(*menuBar());
    desktop_ = new DesktopCommands(*this);
    files_->SetFileUsed([this](const QString& path) { desktop_->FileUsed(path); });
    QMenu* system = MenuHolding(*menuBar(), Command(cm_HFileNew));
    if (system) desktop_->AddFileItems(*system);
    if (QMenu* edit = MenuHolding(*menuBar(), history_->UndoAction()))
        desktop_->AddEditItems(*edit);
    view_ = new ViewControl(
        *canvas_, *doc_, *launcher_,
        [this] { return !(drag_ && drag_->Holding()) && !launcher_->Tracing(); },
        // The scene point under the pointer is another one now.
        [this] {
            if (status_) status_->Refresh();
        },
        this);
    view_->AddMenuItems(*ViewMenu());
    instruments_ = std::make_unique<WindowInstruments>(
        *this, *ViewMenu(), *doc_, *launcher_, *canvas_,
        [this](QPointF scene) { return view_->PixelPoint(scene); });
    // The component names of the list follow the scheme (a deletion renumbers them).
    connect(this, &TWin::SceneChanged, &RayInspector(), &RayInspectorDock::Follow);
    connect(&Ruler(), &RulerInstrument::switched, this, [this] {
        // A drag whose release a menu took must not go on under the other meaning.
        if (drag_) drag_->Abandon();
        if (status_) status_->Refresh();
    });
    pictures_ = new PictureCommands(
        *this, *canvas_, *doc_, *launcher_, [this] { drag_->Abandon(); },
        [this](PainterSurface& surface) { PaintContent(surface); });
    pictures_->AddMenuItems(*menuBar());
    if (system) desktop_->AddExitItem(*system);
    AddHelpMenu(this);
}

void TWin::CreateCanvasTools() {
    drag_ = std::make_unique<ElementDragTool>(ElementDragTool::Host{
        *doc_, *canvas_, *launcher_, [this](const QString& text) { history_->Begin(text); },
        [this](const DragPlacement& placement) {
            history_->Make<PlaceStep>(placement);
            history_->End();
        },
        [this](const PRayParm& bundle) {
            history_->ChangeBundle(bundle, tr("изменение параметров пучка"));
        },
        [this] { emit SceneChanged(); }, [this](int dragged) { LiveDragFrame(dragged); },
        [this](int index) { elements_->ElementSetup(index); },
        [this] { elements_->CreatNewElem(); }});
}

QAction* TWin::Command(int number) const {
    for (QAction* action : commands_)
        if (CommandOf(action) == number) return action;
    return nullptr;
}

void TWin::Dispatch(int command) {
    // The command may replace or reorder the scene that the drag's element index points into.
    drag_->Abandon();
    switch (command) {
        case cm_HFileNew:
            files_->FileNew();
            break;
        case cm_HFileSave:
            files_->HFileSave();
            break;
        case cm_HFileOpen:
            files_->FileOpen();
            break;
        case cm_Red:
            // The command's meaning: the scene alone, the kept rays cleared.
            launcher_->Clear();
            ReDrawMenu();
            break;
        case cm_Ray:
            StartRay();
            break;
        case cm_RayDial:
            rays_->RayDialog();
            break;
        case cm_ReadRay:
            rays_->ReadRay();
            break;
        case cm_WriteRay:
            rays_->WriteRay();
            break;
        case cm_NewEl:
            elements_->CreatNewElem();
            break;
        default:
            break;
    }
    desktop_->RefreshTitle();
}

void TWin::LoadStartupScene() {
    // The command line names the start-up file through the scene file's name.
    if (FileName.empty()) return;
    const SceneOpen open = doc_->Open(FileName);
    if (open.replaced) {
        SceneReplaced();
        desktop_->FileUsed(QString::fromStdString(FileName));
    }
    if (!open.message.empty())
        QTimer::singleShot(0, this, [this, message = open.message] { App->ErrorMessage(message); });
}

void TWin::SceneReplaced() {
    history_->Clear();
    App = &doc_->Optics();
    launcher_->Clear();
    // A new scheme is seen as its file places it.
    if (view_) view_->ZoomOne();
    emit SceneChanged();
}

void TWin::PaintGridOn(PainterSurface& surface) {
    if (!view_->GridShown()) return;
    surface.PaintOver([&surface](QPainter& p) {
        const QPaintDevice& device = *surface.Device();
        PaintGrid(p, surface.View(), QSize(device.width(), device.height()));
    });
}

void TWin::PaintContent(PainterSurface& surface) {
    PaintGridOn(surface);
    SceneRenderer renderer(*App, surface, surface.View());
    surface.H_GetDC();
    renderer.DrawElements();
    if (launcher_->RaysShown()) renderer.DrawKept(launcher_->LastBundle());
    surface.H_ReleaseDC();
}

void TWin::ReDrawMenu() { launcher_->RepaintPlain(); }

void TWin::closeEvent(QCloseEvent* event) {
    // An element moved by a drag that is still open counts as a change to be asked about.
    if (!launcher_->Tracing()) drag_->Abandon();
    if (launcher_->Tracing() || !files_->CanClose()) {
        event->ignore();
        return;
    }
    SaveWindowState(*this, *ViewMenu());
    event->accept();
}
