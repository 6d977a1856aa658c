// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Creating, editing, placing and deleting the components of the scheme: every change is one
// step of the history, and each kind is made and edited through its entry in
// ui/kind_editors.cpp.

#include <QObject>
#include <functional>
#include <memory>

class ActionHistory;
class LaunchController;
class QWidget;
class SceneDocument;
class TGroup;
class TLumoApp;

class ElementCommands : public QObject {
public:
    // `window` parents the dialogs; `dragHolding` tells that a drag on the canvas is under way.
    ElementCommands(QWidget& window, SceneDocument& doc, ActionHistory& history,
                    LaunchController& launcher, std::function<bool()> dragHolding);

    // The window the dialogs belong to, and the scheme the components are made in.
    QWidget& Window() const { return window_; }
    TLumoApp& Scene() const;

    void CreatNewElem();
    void EditElement(int N);
    // Inserts `element` at index 0 and opens its dialog through `edit` (of its index); a
    // cancel takes it out again. One step: "создание элемента".
    int MakeElement(std::unique_ptr<TGroup> element, const std::function<int(int)>& edit);
    // An accepted edit: `element`, built anew, takes the place of element I in the list.
    void ReplaceElement(int I, std::unique_ptr<TGroup> element);
    void ElementSetup(int Num);
    void DelElement(int Num);
    // The Delete key: element `row` leaves the scheme without a question (the step is undone
    // as any other); nothing while a trace, a drag or another command is under way.
    void RemoveElement(int row);
    // The panel of element `row` as a click on the element opens it; nothing while a trace, a
    // drag or another command is under way.
    void OpenElementPanel(int row);

private:
    QWidget& window_;
    SceneDocument& doc_;
    ActionHistory& history_;
    LaunchController& launcher_;
    std::function<bool()> dragHolding_;
};
