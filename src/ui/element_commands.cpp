// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/element_commands.h"

#include <QCoreApplication>
#include <QWidget>
#include <utility>

#include "scene/scene_document.h"
#include "scene/scene_root.h"
#include "ui/action_history.h"
#include "ui/dialogs/lumo_dialogs.h"
#include "ui/kind_editors.h"
#include "ui/launch_controller.h"
#include "ui/message_boxes.h"
#include "ui/window_texts.h"

ElementCommands::ElementCommands(QWidget& window, SceneDocument& doc, ActionHistory& history,
                                 LaunchController& launcher, std::function<bool()> dragHolding)
    : QObject(&window),
      window_(window),
      doc_(doc),
      history_(history),
      launcher_(launcher),
      dragHolding_(std::move(dragHolding)) {}

TLumoApp& ElementCommands::Scene() const { return doc_.Optics(); }

void ElementCommands::CreatNewElem() {
    const int choice = GetHMenu(&window_);
    if (choice == 2) return;
    // The choice's "Отмена" (126) creates nothing.
    if (KindEditor* editor = EditorOfChoice(choice)) editor->Make(*this);
    launcher_.RepaintPlain();
}

int ElementCommands::MakeElement(std::unique_ptr<TGroup> element,
                                 const std::function<int(int)>& edit) {
    history_.Begin(WindowTexts::tr("создание элемента"));
    history_.Make<InsertStep>(0, std::move(element));
    const int result = edit(0);
    if (result == 2) history_.TakeBack();
    history_.End();
    return result == 2 ? 2 : 1;
}

void ElementCommands::ReplaceElement(int I, std::unique_ptr<TGroup> element) {
    history_.Make<ReplaceStep>(I, std::move(element));
}

void ElementCommands::EditElement(int N) {
    const QString text = WindowTexts::tr("изменение параметров элемента");
    history_.Begin(text);
    // Also when the panel's placement came first in the same step.
    if (KindEditor* editor = EditorOf(*Scene().Component(N)); editor && editor->Edit(*this, N) == 1)
        history_.SetText(text);
    launcher_.RepaintPlain();
    history_.End();
}

void ElementCommands::ElementSetup(int Num) {
    history_.Begin(WindowTexts::tr("изменение положения элемента"));
    TLumoApp& scene = Scene();
    PCoord R = scene.Component(Num)->Coord;
    switch (GetElemSetup(&window_, R)) {
        case 1:
            history_.Make<PlaceStep>(Num, scene.Component(Num)->Coord, R);
            launcher_.RepaintPlain();
            break;
        case id_Edit:
            history_.Make<PlaceStep>(Num, scene.Component(Num)->Coord, R);
            EditElement(Num);
            break;
        case id_Del:
            history_.SetText(WindowTexts::tr("удаление элемента"));
            DelElement(Num);
            break;
        default:
            break;
    }
    launcher_.RepaintPlain();
    history_.End();
}

void ElementCommands::DelElement(int Num) {
    history_.Begin(WindowTexts::tr("удаление элемента"));
    if (AskYesNo(&window_, WindowTexts::tr("Внимание !"),
                 WindowTexts::tr("Вы хотите уничтожить элемент !  Вы уверены ?"),
                 QMessageBox::Critical))
        history_.Make<RemoveStep>(Num);
    launcher_.RepaintPlain();
    history_.End();
}

void ElementCommands::RemoveElement(int row) {
    if (launcher_.Tracing() || dragHolding_() || history_.Open() || row < 0 ||
        row >= Scene().GetCount())
        return;
    history_.Begin(WindowTexts::tr("удаление элемента"));
    history_.Make<RemoveStep>(row);
    launcher_.RepaintPlain();
    history_.End();
}

void ElementCommands::OpenElementPanel(int row) {
    if (launcher_.Tracing() || dragHolding_() || history_.Open() || row < 0 ||
        row >= Scene().GetCount())
        return;
    ElementSetup(row);
}
