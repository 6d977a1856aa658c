// SPDX-License-Identifier: GPL-3.0-or-later
// Creating, editing, placing and deleting the components of the scheme.

#include <memory>

#include "scene/scene_root.h"
#include "ui/dialogs/lumo_dialogs.h"
#include "ui/kind_editors.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"

void TWin::CreatNewElem() {
    const int choice = GetHMenu(this);
    if (choice == 2) return;
    // The choice's "Отмена" (126) creates nothing.
    if (KindEditor* editor = EditorOfChoice(choice)) editor->Make(*this);
    ReDrawMenu();
}

int TWin::MakeElement(std::unique_ptr<TGroup> element, const std::function<int(int)>& edit) {
    history_->Begin(tr("создание элемента"));
    history_->Make<InsertStep>(0, std::move(element));
    const int result = edit(0);
    if (result == 2) history_->TakeBack();
    history_->End();
    return result == 2 ? 2 : 1;
}

void TWin::ReplaceElement(int I, std::unique_ptr<TGroup> element) {
    history_->Make<ReplaceStep>(I, std::move(element));
}

void TWin::EditElement(int N) {
    const QString text = tr("изменение параметров элемента");
    history_->Begin(text);
    // Also when the panel's placement came first in the same step.
    if (KindEditor* editor = EditorOf(*App->Component(N)); editor && editor->Edit(*this, N) == 1)
        history_->SetText(text);
    ReDrawMenu();
    history_->End();
}

void TWin::ElementSetup(int Num) {
    history_->Begin(tr("изменение положения элемента"));
    PCoord R = App->Component(Num)->Coord;
    switch (GetElemSetup(this, R)) {
        case 1:
            history_->Make<PlaceStep>(Num, App->Component(Num)->Coord, R);
            ReDrawMenu();
            break;
        case id_Edit:
            history_->Make<PlaceStep>(Num, App->Component(Num)->Coord, R);
            EditElement(Num);
            break;
        case id_Del:
            history_->SetText(tr("удаление элемента"));
            DelElement(Num);
            break;
        default:
            break;
    }
    ReDrawMenu();
    history_->End();
}

void TWin::DelElement(int Num) {
    history_->Begin(tr("удаление элемента"));
    if (AskYesNo(this, tr("Внимание !"), tr("Вы хотите уничтожить элемент !  Вы уверены ?"),
                 QMessageBox::Critical))
        history_->Make<RemoveStep>(Num);
    ReDrawMenu();
    history_->End();
}
