// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The history of the scheme and the bundle behind the menu "Правка": every change is made as
// a step of one user action, and the last action can be taken back and made again. The
// changes of one action gather under one step, and the step is kept only when the scheme or
// the bundle came out of the action other than they went in.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

#include "foundation/records.h"
#include "ui/scene_steps.h"

class LaunchController;
class QAction;
class QMenuBar;
class QUndoStack;

class ActionHistory : public QObject {
public:
    // Steps made on `doc`; `replaying` is told before an undo or a redo (the window drops
    // what points into the scheme), `schemeChanged` after every change of the scheme.
    ActionHistory(SceneDocument& doc, LaunchController& launcher, std::function<void()> replaying,
                  std::function<void()> schemeChanged, QObject* parent);

    // The menu "Правка", put into `bar` before its second menu.
    void AddMenu(QMenuBar& bar);
    QAction* UndoAction() const { return undoAction_; }
    QAction* RedoAction() const { return redoAction_; }
    QUndoStack& Stack() const { return *stack_; }

    // The last step taken back, or made again; nothing while a trace or an action is open.
    void Undo() { Replay(true); }
    void Redo() { Replay(false); }
    // No steps any more (a whole new scheme, or the window closing).
    void Clear();

    // The changes of one user action gather under one step, `text` naming it; an action begun
    // inside another joins it.
    void Begin(const QString& text);
    void SetText(const QString& text);
    void End();
    // An action is open.
    bool Open() const { return action_ != nullptr; }
    // The changes of the open action so far are taken back (a new element cancelled).
    void TakeBack();
    // Makes one change of the open action (or of an action of its own).
    template <class Step, class... Args>
    void Make(Args&&... args) {
        const bool own = action_ == nullptr;
        if (own) Begin(QString());
        new Step(steps_, action_, std::forward<Args>(args)...);
        if (own) End();
    }
    // The bundle parameters become `parameters`, one step named `text`.
    void ChangeBundle(const PRayParm& parameters, const QString& text);

private:
    void Show();
    void Replay(bool undo);
    void Told(const SceneChange& change);

    SceneDocument& doc_;
    LaunchController& launcher_;
    std::function<void()> replaying_;
    std::function<void()> schemeChanged_;
    StepContext steps_;
    QUndoStack* stack_;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    QUndoCommand* action_ = nullptr;
    int depth_ = 0;
    SceneRevision revisionBefore_ = kNewRevision;
    PRayParm bundleBefore_;
    bool replayRepaint_ = false;
};
