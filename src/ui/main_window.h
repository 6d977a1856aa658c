#pragma once
// The main window: the menu "ГЛАВНОЕ МЕНЮ", the canvas, the scene root, and every command and
// mouse handler of the program. The commands live in one file per job: main_window.cpp
// (construction, menu, repaint, closing), file_commands.cpp, ray_commands.cpp,
// element_commands.cpp and mouse_editing.cpp.

#include <QMainWindow>
#include <QPoint>
#include <cstdint>
#include <map>
#include <memory>

#include "foundation/records.h"
#include "ui/canvas.h"

class QAction;
class TLumoApp;

class TWin : public QMainWindow, private CanvasClient {
public:
    explicit TWin(QWidget* parent = nullptr);
    ~TWin() override;

    TLumoApp& Scene() const { return *App; }
    LumoCanvas& Canvas() const { return *canvas_; }
    // The menu action of a command number (the first of two for cm_Ray: the drop-down item).
    QAction* Command(int number) const;
    QList<QAction*> Commands() const { return commands_; }

    // System menu and closing.
    void FileNew();
    void FileOpen();
    // True when the scene was written; false when the dialog was cancelled or a step failed.
    bool HFileSave();
    void ReDrawMenu();
    // False when the command that asks must not go on (Yes, then no save).
    bool ControlFile();
    bool CanClose();

    // Rays.
    void StartRay();
    int RayDialog();
    void ReadRay();
    void WriteRay();
    // True while a bundle is being traced.
    bool Tracing() const { return tracing_; }

    // Elements. `at` is the placement point of a new plate.
    void CreatNewElem();
    int MakePlate(QPoint at, P4Angle& Buf);
    int MakeLens(QPoint at, PLensBuf& Buf);
    int MakeSferMirror(QPoint at, PHSferMirror& Buf);
    int EditPlate(int I);
    int EditLens(int I);
    int EditSferMirror(int I);
    void EditElement(int N);
    void ElementSetup(int Num);
    void DelElement(int Num);

    // Mouse, in canvas pixels.
    void WMLButtonDown(int x, int y);
    void WMMouseMove(int x, int y);
    void WMLButtonUp(int x, int y);
    void WMRButtonDown();

    enum class PRegim : std::uint8_t { Ray = 0, MouseMove = 1 };
    bool DragInProgress() const { return ButtonDown; }
    PRegim DragKind() const { return Regim; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenu();
    void Dispatch(int command);
    // Ends a drag whose release will not come (a menu took the mouse): its hold is given
    // back, and an element drag ends as its release would, without the panel.
    void AbandonDrag();
    // The start-up file: opened and read, or the empty scene; problems are shown once the
    // window is on the screen.
    void LoadStartupScene();
    void ReplaceScene(std::unique_ptr<TLumoApp> root);

    // CanvasClient
    void Paint() override;
    void LeftDown(int x, int y) override { WMLButtonDown(x, y); }
    void Moved(int x, int y) override { WMMouseMove(x, y); }
    void LeftUp(int x, int y) override { WMLButtonUp(x, y); }
    void RightDown() override { WMRButtonDown(); }

    LumoCanvas* canvas_;
    QList<QAction*> commands_;

    bool ButtonDown = false;
    std::unique_ptr<TLumoApp> App;
    PRegim Regim = PRegim::Ray;
    int XBeg = 0, YBeg = 0;
    int Xbuf = 0, Ybuf = 0;
    int NumMove = 0;
    bool tracing_ = false;
};
