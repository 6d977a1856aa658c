#pragma once
// The window's side of each kind of component: its button in the component choice, how a new
// one is made and how one is edited (its parameter dialog). One entry per kind, in
// kind_editors.cpp; the commands find a kind's entry by its button or by the component's kind.
// An entry needs of the window only TWin::MakeElement and TWin::ReplaceElement, which make
// the change one step of the history.

#include <QPoint>

class Lumo;
class TWin;
struct ComponentKind;

struct KindEditor {
    const ComponentKind* kind;
    int choice;  // the result of the component choice that creates one
    // A new one at `at` (where the kind places it), edited at once: 1 created, 2 cancelled.
    int (*make)(TWin& win, QPoint at);
    // Element I, of this kind, edited in its dialog: 1 changed, 2 cancelled.
    int (*edit)(TWin& win, int I);
    bool glass;  // its glass tells the user something (a mirror only reflects)
};

const KindEditor* EditorOfChoice(int choice);
const KindEditor* EditorOf(const Lumo& component);
