// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's side of each kind of component: its button in the component choice, its
// parameter dialog and the last values it showed, where a new one stands, how one is made and
// edited. One entry per kind, in kind_editors.cpp; the commands find a kind's entry by its
// button or by the component's kind, and the component choice is built from the entries. An
// entry needs of the element commands only MakeElement and ReplaceElement, which make the
// change one step of the history.

#include <memory>
#include <vector>

#include "foundation/records.h"

class Lumo;
class QWidget;
class ElementCommands;
struct ComponentKind;

class KindEditor {
public:
    KindEditor(const ComponentKind& kind, int choice, const char* caption, const PCoord& place,
               bool glass);
    virtual ~KindEditor();
    KindEditor(const KindEditor&) = delete;
    KindEditor& operator=(const KindEditor&) = delete;

    // A new one built from the last values at `place`, edited at once: 1 created, 2 cancelled.
    virtual int Make(ElementCommands& commands) = 0;
    // Element I, of this kind, edited in its dialog: 1 changed, 2 cancelled. The last values
    // become the element's parameters first, also when the edit is then cancelled.
    virtual int Edit(ElementCommands& commands, int I) = 0;
    // The last values become the kind's default.
    virtual void ResetLastValues() = 0;

    const ComponentKind& kind;
    const int choice;           // the result of the component choice that creates one
    const char* const caption;  // its button's text, translated in "ComponentChoiceForm"
    const PCoord place;         // where a new one stands, wherever its creation was asked for
    const bool glass;           // its glass tells the user something (a mirror only reflects)
};

// The entry of kind T, whose class has the shape scene/component_kinds.h describes.
template <class T>
class KindEditorOf final : public KindEditor {
public:
    using Record = typename T::Record;
    // `dialog` shows a record and gives it back changed only when it returns 1.
    using Dialog = int (*)(QWidget* owner, Record& record);

    KindEditorOf(int choice, const char* caption, const PCoord& place, bool glass, Dialog dialog,
                 bool beep);

    int Make(ElementCommands& commands) override;
    int Edit(ElementCommands& commands, int I) override;
    void ResetLastValues() override;

    Record last;  // the parameters of the last one created or opened for editing

private:
    Dialog dialog_;
    bool beep_;  // a short beep between the removal of the old one and its new one
};

// In the order of the buttons of the component choice.
const std::vector<std::unique_ptr<KindEditor>>& KindEditors();
KindEditor* EditorOfChoice(int choice);
KindEditor* EditorOf(const Lumo& component);

// The last values of kind T.
template <class T>
typename T::Record& LastValues() {
    for (const auto& e : KindEditors())
        if (auto* typed = dynamic_cast<KindEditorOf<T>*>(e.get())) return typed->last;
    static typename T::Record none;  // a kind without an entry never shows a dialog
    return none;
}
// Every kind's last values back to its default, as at the start of the program.
void ResetLastValues();
