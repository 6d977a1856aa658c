// Creating, editing, placing and deleting the components of the scheme.

#include <memory>

#include "persistence/text_file.h"
#include "scene/lens.h"
#include "scene/plate.h"
#include "scene/scene_root.h"
#include "ui/dialogs/lumo_dialogs.h"
#include "ui/element_buffers.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"

P4Angle StartBufPlate() {
    P4Angle b;
    b.X1 = 0, b.Y1 = 0, b.T1 = type_Refraction;
    b.X2 = 200, b.Y2 = 0, b.T2 = type_Refraction;
    b.X3 = 200, b.Y3 = 50, b.T3 = type_Refraction;
    b.X4 = 0, b.Y4 = 50, b.T4 = type_Refraction;
    b.Ind = 2;
    return b;
}

PLensBuf StartBufLens() {
    PLensBuf b;
    b.Rad1 = 200;
    b.Rad2 = -150;
    b.Dist = 70;
    b.Dsvet = 200;
    b.Ind = 2;
    b.Typ1 = type_Refraction;
    b.Typ2 = type_Refraction;
    return b;
}

PHSferMirror StartBufSferMirror() { return PHSferMirror{100, 90}; }

P4Angle BufPlate = StartBufPlate();
PLensBuf BufLens = StartBufLens();
PHSferMirror BufSferMirror = StartBufSferMirror();

namespace {

// Lenses and mirrors always start here, wherever the creation was asked for.
const PCoord kLensPlace{300, 150, 0};

}  // namespace

void TWin::CreatNewElem() {
    const int choice = GetHMenu(this);
    const QPoint at(100, 100);
    if (choice == 2) return;
    switch (choice) {
        case id_Plate:
            MakePlate(at, BufPlate);
            break;
        case id_Lens:
            MakeLens(at, BufLens);
            break;
        case id_SferMir:
            MakeSferMirror(at, BufSferMirror);
            break;
        default:
            break;
    }
    ReDrawMenu();
}

int TWin::MakePlate(QPoint at, P4Angle& Buf) {
    FlagSave = false;
    const PCoord place{static_cast<HReal>(at.x()), static_cast<HReal>(at.y()), 0};
    App->Insert(std::make_unique<TPlate>(App.get(), Buf, place));
    if (EditPlate(0) == 2) {
        App->DelElement(0);
        return 2;
    }
    return 1;
}

int TWin::MakeLens(QPoint, PLensBuf& Buf) {
    FlagSave = false;
    App->Insert(std::make_unique<TLens>(App.get(), Buf, kLensPlace));
    if (EditLens(0) == 2) {
        App->DelElement(0);
        return 2;
    }
    return 1;
}

int TWin::MakeSferMirror(QPoint, PHSferMirror& Buf) {
    FlagSave = false;
    App->Insert(std::make_unique<TSferMirror>(App.get(), Buf.Rad, Buf.Al, kLensPlace));
    if (EditSferMirror(0) == 2) {
        App->DelElement(0);
        return 2;
    }
    return 1;
}

int TWin::EditPlate(int I) {
    const auto& plate = static_cast<const TPlate&>(*App->GetEl(I));
    BufPlate = plate.Da;
    const PCoord place = plate.Coord;
    if (Get4Angle(this, BufPlate) != 1) return 2;
    App->DelElement(I);
    App->Insert(std::make_unique<TPlate>(App.get(), BufPlate, place));
    return 1;
}

int TWin::EditLens(int I) {
    const auto& lens = static_cast<const TLens&>(*App->GetEl(I));
    BufLens = lens.Data;
    const PCoord place = lens.Coord;
    if (GetHLens(this, BufLens) != 1) return 2;
    App->DelElement(I);
    Beep();
    App->Insert(std::make_unique<TLens>(App.get(), BufLens, place));
    return 1;
}

int TWin::EditSferMirror(int I) {
    const auto& mirror = static_cast<const TSferMirror&>(*App->GetEl(I));
    BufSferMirror.Rad = mirror.Rad;
    BufSferMirror.Al = mirror.Al;
    const PCoord place = mirror.Coord;
    if (GetHSferMirror(this, BufSferMirror) != 1) return 2;
    App->DelElement(I);
    Beep();
    App->Insert(
        std::make_unique<TSferMirror>(App.get(), BufSferMirror.Rad, BufSferMirror.Al, place));
    return 1;
}

void TWin::EditElement(int N) {
    FlagSave = false;
    switch (App->GetEl(N)->Deter) {
        case det_Plate:
            EditPlate(N);
            break;
        case det_Lens:
            EditLens(N);
            break;
        case det_SferMir:
            EditSferMirror(N);
            break;
        default:
            break;
    }
    ReDrawMenu();
}

void TWin::ElementSetup(int Num) {
    FlagSave = false;
    PCoord R = App->GetEl(Num)->Coord;
    switch (GetElemSetup(this, R)) {
        case 1:
            App->GetEl(Num)->Coord = R;
            ReDrawMenu();
            break;
        case id_Edit:
            App->GetEl(Num)->Coord = R;
            EditElement(Num);
            break;
        case id_Del:
            DelElement(Num);
            break;
        default:
            break;
    }
    ReDrawMenu();
}

void TWin::DelElement(int Num) {
    if (AskYesNo(this, QStringLiteral("Внимание !"),
                 QStringLiteral("Вы хотите уничтожить элемент !  Вы уверены ?"),
                 QMessageBox::Critical))
        App->DelElement(Num);
    ReDrawMenu();
}
