// SPDX-License-Identifier: GPL-3.0-or-later
// The menu "Правка" and the history of steps behind it: every change of the scheme or of the
// bundle parameters is made as one step of a user action, and can be taken back and made
// again. "Новая схема" and "Считать файл" start a new history.

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

#include "persistence/text_file.h"
#include "scene/scene_root.h"
#include "ui/main_window.h"

namespace {

const char* const kUndo = QT_TRANSLATE_NOOP("TWin", "Отменить");
const char* const kRedo = QT_TRANSLATE_NOOP("TWin", "Повторить");

// "Отменить: перемещение элемента"; the step's own text is in the window's language already.
QString Named(const char* command, const QString& step) {
    const QString named = TWin::tr(command);
    return step.isEmpty() ? named : named + QStringLiteral(": ") + step;
}

}  // namespace

void TWin::CreateEditMenu() {
    // Between "Система" and "Лучи".
    const QList<QAction*> bar = menuBar()->actions();
    auto* menu = new QMenu(tr("Правка"), this);
    if (bar.size() > 1)
        menuBar()->insertMenu(bar[1], menu);
    else
        menuBar()->addMenu(menu);
    undoAction_ = menu->addAction(tr(kUndo));
    undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoAction_ = menu->addAction(tr(kRedo));
    redoAction_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(undoAction_, &QAction::triggered, this, &TWin::Undo);
    connect(redoAction_, &QAction::triggered, this, &TWin::Redo);
    connect(history_, &QUndoStack::indexChanged, this, &TWin::ShowHistory);
    connect(history_, &QUndoStack::cleanChanged, this, &TWin::ShowHistory);
    ShowHistory();
}

void TWin::ShowHistory() {
    undoAction_->setText(Named(kUndo, history_->canUndo() ? history_->undoText() : QString()));
    undoAction_->setEnabled(history_->canUndo());
    redoAction_->setText(Named(kRedo, history_->canRedo() ? history_->redoText() : QString()));
    redoAction_->setEnabled(history_->canRedo());
}

void TWin::Undo() { Replay(true); }

void TWin::Redo() { Replay(false); }

void TWin::Replay(bool undo) {
    // The drag's element index points into the list the step may change.
    drag_->Abandon();
    if (launcher_->Tracing() || action_) return;
    replayRepaint_ = false;
    if (undo)
        history_->undo();
    else
        history_->redo();
    // Back to the optics the last bundle went through, its rays are there again.
    if (replayRepaint_ || launcher_->Kept()) launcher_->RepaintKeepingRays();
    if (!launcher_->RaysCurrent()) launcher_->ScheduleLive();
}

void TWin::Told(const SceneChange& change) {
    replayRepaint_ = replayRepaint_ || change.repaint;
    if (change.scene) emit SceneChanged();
}

void TWin::BeginAction(const QString& text) {
    if (actionDepth_++ > 0) return;
    action_ = new QUndoCommand(text);
    revisionBefore_ = doc_->Revision();
    bundleBefore_ = doc_->Bundle();
}

void TWin::SetActionText(const QString& text) {
    if (action_) action_->setText(text);
}

void TWin::EndAction() {
    if (--actionDepth_ > 0) return;
    QUndoCommand* action = action_;
    action_ = nullptr;
    const bool changed =
        doc_->Revision() != revisionBefore_ || !SameBundle(doc_->Bundle(), bundleBefore_);
    // A click that changed nothing, or a new element cancelled, leaves no step behind.
    if (changed && action->childCount() > 0) {
        history_->push(action);  // its changes are made: the first redo is none
        launcher_->ScheduleLive();
    } else {
        delete action;
    }
    launcher_->WindowFree();
}

void TWin::TakeBackAction() {
    if (!action_) return;
    // Its changes undone in the reverse order of their making; the action goes on, empty.
    action_->undo();
    const QString text = action_->text();
    delete action_;
    action_ = new QUndoCommand(text);
}

void TWin::ChangeBundle(const PRayParm& parameters, const QString& text) {
    BeginAction(text);
    Make<BundleStep>(parameters);
    EndAction();
}
