// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the menu "ГЛАВНОЕ МЕНЮ", the canvas and the scene document, assembled from
// parts. Its own commands live in one file per job: main_window.cpp (construction, menu, repaint,
// closing), live_drag_frame.cpp (a frame of a drag with live tracing) and panel_commands.cpp (the
// status bar and the element list). The parts have files of their own: the scene files
// (ui/file_commands.h), the desktop's keys, recent files and title (ui/desktop_commands.h),
// the pictures and printing (ui/picture_commands.h), the bundle's dialog
// and files (ui/ray_commands.h), the elements (ui/element_commands.h), the view
// (ui/view_control.h), the canvas's repaint and mouse (ui/canvas_input.h) and its drag tool
// (ui/element_drag_tool.h), the instruments (ui/window_instruments.h) and the
// launches (ui/launch_controller.h). Every change of the scheme or the
// bundle goes through the document as a step of the history (ui/action_history.h, behind the menu
// "Правка").

#include <QMainWindow>
#include <QPoint>
#include <QPointF>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/records.h"
#include "render/picture_writer.h"
#include "ui/action_history.h"
#include "ui/canvas.h"
#include "ui/canvas_input.h"
#include "ui/element_commands.h"
#include "ui/element_drag_tool.h"
#include "ui/element_highlight.h"
#include "ui/file_commands.h"
#include "ui/launch_controller.h"
#include "ui/picture_commands.h"
#include "ui/ray_commands.h"
#include "ui/ruler_instrument.h"
#include "ui/view_control.h"
#include "ui/window_instruments.h"

class DesktopCommands;
class RayLookMenu;
class ElementListDock;
class FocusDock;
class RayInspectorDock;
class QAction;
class QMenu;
class QPainter;
class StatusLine;
class TLumoApp;

class TWin : public QMainWindow {
    Q_OBJECT

public:
    explicit TWin(QWidget* parent = nullptr);
    ~TWin() override;

    TLumoApp& Scene() const { return *App; }
    SceneDocument& Document() const { return *doc_; }
    // The menu "Правка" and the steps of user actions behind it.
    ActionHistory& History() const { return *history_; }
    LumoCanvas& Canvas() const { return *canvas_; }
    // The menu action of a command number (the first of two for cm_Ray: the drop-down item).
    QAction* Command(int number) const;
    QList<QAction*> Commands() const { return commands_; }

    // System menu and closing.
    FileCommands& Files() const { return *files_; }
    // The window's size and place came from its settings (the program then shows it so).
    bool PlaceRestored() const { return placeRestored_; }
    // "Вид" → "Толщина лучей".
    RayLookMenu& RayLook() const { return *rayLook_; }
    // The desktop's keys and commands beside the menu's own items, and the title.
    DesktopCommands& Desktop() const { return *desktop_; }
    void ReDrawMenu();

    // The view of the canvas and its commands in "Вид".
    ViewControl& View() const { return *view_; }

    // "Система": "Сохранить рисунок…" and "Печать…".
    PictureCommands& Pictures() const { return *pictures_; }
    // What the canvas shows, drawn on `surface` (the canvas after clearing, or a picture at
    // the canvas's view): the grid when shown, the scene through the root, and the last
    // bundle's kept paths while the canvas shows them.
    void PaintContent(PainterSurface& surface);

    // "Вид" → "Линейка": while on, a left drag on the canvas measures instead of its usual
    // meaning.
    RulerInstrument& Ruler() const { return instruments_->Ruler(); }

    // "Вид" → "Инспектор луча": while its dock is open, a click on a drawn kept ray chooses
    // that ray for the dock (a click elsewhere means what it always does).
    RayInspectorDock& RayInspector() const { return instruments_->RayInspector(); }
    // "Вид" → "Фокус пучка": the focus readout of the kept rays while the canvas shows them.
    FocusDock& FocusReadout() const { return instruments_->Focus(); }

    // Rays.
    void StartRay() { launcher_->Launch(); }
    // The bundle's dialog and files.
    RayCommands& Rays() const { return *rays_; }
    // The launches, the last bundle's rays and live tracing.
    LaunchController& Launcher() const { return *launcher_; }

    // Elements: created, edited, placed and deleted.
    ElementCommands& Elements() const { return *elements_; }

    // The canvas's own meaning of the mouse (the WM* handlers): element and ray
    // drags, the panel, the creation.
    ElementDragTool& Drag() const { return *drag_; }

    // The status bar and the element list ("Вид" → "Список элементов").
    StatusLine& Status() const { return *status_; }
    ElementListDock& ElementList() const { return *elementList_; }
    // The menu "Вид", made where it belongs when nothing has made it yet.
    QMenu* ViewMenu();
    // The mark of the element chosen in the element list.
    ElementHighlight& Highlight() const { return instruments_->Highlight(); }

signals:
    // The scheme changed, or a new one came: whatever shows it follows.
    void SceneChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenu();
    void Dispatch(int command);
    // The start-up file: opened and read, or the empty scene; problems are shown once the
    // window is on the screen.
    void LoadStartupScene();
    // The document holds a whole new scheme, taken as saved: a new history follows.
    void SceneReplaced();
    void CreatePanels();
    // The grid, when shown, under what is drawn next on `surface`.
    void PaintGridOn(PainterSurface& surface);
    // With live tracing: one frame of a drag of element `dragged`, the bundle traced again
    // through the scene as it stands.
    void LiveDragFrame(int dragged);
    // The drag tool, the last of the canvas tools that are offered a left press.
    void CreateCanvasTools();

    LumoCanvas* canvas_;
    QList<QAction*> commands_;

    std::unique_ptr<SceneDocument> doc_;
    TLumoApp* App = nullptr;  // the document's root
    LaunchController* launcher_;

    ViewControl* view_ = nullptr;

    ActionHistory* history_ = nullptr;
    PictureCommands* pictures_ = nullptr;
    RayCommands* rays_ = nullptr;
    ElementCommands* elements_ = nullptr;
    FileCommands* files_ = nullptr;
    DesktopCommands* desktop_ = nullptr;
    RayLookMenu* rayLook_ = nullptr;
    bool placeRestored_ = false;

    std::unique_ptr<ElementDragTool> drag_;
    std::unique_ptr<WindowInstruments> instruments_;
    std::unique_ptr<CanvasInput> input_;

    StatusLine* status_ = nullptr;
    ElementListDock* elementList_ = nullptr;
};
