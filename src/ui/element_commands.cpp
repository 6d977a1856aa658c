// Creating, editing, placing and deleting the components of the scheme.

#include <memory>

#include "persistence/text_file.h"
#include "scene/lens.h"
#include "scene/plate.h"
#include "scene/scene_root.h"
#include "ui/dialogs/lumo_dialogs.h"
#include "ui/element_buffers.h"
#include "ui/kind_editors.h"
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
    // The choice's "Отмена" (126) creates nothing.
    if (const KindEditor* editor = EditorOfChoice(choice)) editor->make(*this, at);
    ReDrawMenu();
}

int TWin::MakeElement(std::unique_ptr<TGroup> element, int (*edit)(TWin&, int)) {
    BeginAction(tr("создание элемента"));
    Make<InsertStep>(0, std::move(element));
    const int result = edit(*this, 0);
    if (result == 2) TakeBackAction();
    EndAction();
    return result == 2 ? 2 : 1;
}

int TWin::MakePlate(QPoint at, P4Angle& Buf) {
    const PCoord place{static_cast<HReal>(at.x()), static_cast<HReal>(at.y()), 0};
    return MakeElement(std::make_unique<TPlate>(App, Buf, place),
                       [](TWin& w, int I) { return w.EditPlate(I); });
}

int TWin::MakeLens(QPoint, PLensBuf& Buf) {
    return MakeElement(std::make_unique<TLens>(App, Buf, kLensPlace),
                       [](TWin& w, int I) { return w.EditLens(I); });
}

int TWin::MakeSferMirror(QPoint, PHSferMirror& Buf) {
    return MakeElement(std::make_unique<TSferMirror>(App, Buf.Rad, Buf.Al, kLensPlace),
                       [](TWin& w, int I) { return w.EditSferMirror(I); });
}

void TWin::ReplaceElement(int I, std::unique_ptr<TGroup> element) {
    Make<ReplaceStep>(I, std::move(element));
}

// An accepted edit builds the element anew in the old one's place in the list.
int TWin::EditPlate(int I) {
    const auto* plate = dynamic_cast<const TPlate*>(App->Component(I));
    if (!plate) return 2;
    BufPlate = plate->Da;
    const PCoord place = plate->Coord;
    if (Get4Angle(this, BufPlate) != 1) return 2;
    ReplaceElement(I, std::make_unique<TPlate>(App, BufPlate, place));
    return 1;
}

int TWin::EditLens(int I) {
    const auto* lens = dynamic_cast<const TLens*>(App->Component(I));
    if (!lens) return 2;
    BufLens = lens->Data;
    const PCoord place = lens->Coord;
    if (GetHLens(this, BufLens) != 1) return 2;
    Beep();
    ReplaceElement(I, std::make_unique<TLens>(App, BufLens, place));
    return 1;
}

int TWin::EditSferMirror(int I) {
    const auto* mirror = dynamic_cast<const TSferMirror*>(App->Component(I));
    if (!mirror) return 2;
    BufSferMirror.Rad = mirror->Rad;
    BufSferMirror.Al = mirror->Al;
    const PCoord place = mirror->Coord;
    if (GetHSferMirror(this, BufSferMirror) != 1) return 2;
    Beep();
    ReplaceElement(I,
                   std::make_unique<TSferMirror>(App, BufSferMirror.Rad, BufSferMirror.Al, place));
    return 1;
}

void TWin::EditElement(int N) {
    const QString text = tr("изменение параметров элемента");
    BeginAction(text);
    // Also when the panel's placement came first in the same step.
    if (const KindEditor* editor = EditorOf(*App->Component(N));
        editor && editor->edit(*this, N) == 1)
        SetActionText(text);
    ReDrawMenu();
    EndAction();
}

void TWin::ElementSetup(int Num) {
    BeginAction(tr("изменение положения элемента"));
    PCoord R = App->Component(Num)->Coord;
    switch (GetElemSetup(this, R)) {
        case 1:
            Make<PlaceStep>(Num, App->Component(Num)->Coord, R);
            ReDrawMenu();
            break;
        case id_Edit:
            Make<PlaceStep>(Num, App->Component(Num)->Coord, R);
            EditElement(Num);
            break;
        case id_Del:
            SetActionText(tr("удаление элемента"));
            DelElement(Num);
            break;
        default:
            break;
    }
    ReDrawMenu();
    EndAction();
}

void TWin::DelElement(int Num) {
    BeginAction(tr("удаление элемента"));
    if (AskYesNo(this, tr("Внимание !"), tr("Вы хотите уничтожить элемент !  Вы уверены ?"),
                 QMessageBox::Critical))
        Make<RemoveStep>(Num);
    ReDrawMenu();
    EndAction();
}
