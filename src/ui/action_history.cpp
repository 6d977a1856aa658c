// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/action_history.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

#include "ui/launch_controller.h"
#include "ui/window_texts.h"

namespace {

const char* const kUndo = QT_TRANSLATE_NOOP("TWin", "Отменить");
const char* const kRedo = QT_TRANSLATE_NOOP("TWin", "Повторить");

// "Отменить: перемещение элемента"; the step's own text is in the window's language already.
QString Named(const char* command, const QString& step) {
    const QString named = WindowTexts::tr(command);
    return step.isEmpty() ? named : named + QStringLiteral(": ") + step;
}

}  // namespace

ActionHistory::ActionHistory(SceneDocument& doc, LaunchController& launcher,
                             std::function<void()> replaying, std::function<void()> schemeChanged,
                             QObject* parent)
    : QObject(parent),
      doc_(doc),
      launcher_(launcher),
      replaying_(std::move(replaying)),
      schemeChanged_(std::move(schemeChanged)),
      steps_{doc, [this](const SceneChange& c) { Told(c); }},
      stack_(new QUndoStack(this)) {}

void ActionHistory::AddMenu(QMenuBar& bar) {
    const QList<QAction*> menus = bar.actions();
    auto* menu = new QMenu(WindowTexts::tr("Правка"), bar.window());
    if (menus.size() > 1)
        bar.insertMenu(menus[1], menu);
    else
        bar.addMenu(menu);
    undoAction_ = menu->addAction(WindowTexts::tr(kUndo));
    undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoAction_ = menu->addAction(WindowTexts::tr(kRedo));
    redoAction_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(undoAction_, &QAction::triggered, this, &ActionHistory::Undo);
    connect(redoAction_, &QAction::triggered, this, &ActionHistory::Redo);
    connect(stack_, &QUndoStack::indexChanged, this, &ActionHistory::Show);
    connect(stack_, &QUndoStack::cleanChanged, this, &ActionHistory::Show);
    Show();
}

void ActionHistory::Clear() { stack_->clear(); }

void ActionHistory::Show() {
    undoAction_->setText(Named(kUndo, stack_->canUndo() ? stack_->undoText() : QString()));
    undoAction_->setEnabled(stack_->canUndo());
    redoAction_->setText(Named(kRedo, stack_->canRedo() ? stack_->redoText() : QString()));
    redoAction_->setEnabled(stack_->canRedo());
}

void ActionHistory::Replay(bool undo) {
    replaying_();
    if (launcher_.Tracing() || action_) return;
    replayRepaint_ = false;
    if (undo)
        stack_->undo();
    else
        stack_->redo();
    // Back to the optics the last bundle went through, its rays are there again.
    if (replayRepaint_ || launcher_.Kept()) launcher_.RepaintKeepingRays();
    if (!launcher_.RaysCurrent()) launcher_.ScheduleLive();
}

void ActionHistory::Told(const SceneChange& change) {
    replayRepaint_ = replayRepaint_ || change.repaint;
    if (change.scene) schemeChanged_();
}

void ActionHistory::Begin(const QString& text) {
    if (depth_++ > 0) return;
    action_ = new QUndoCommand(text);
    revisionBefore_ = doc_.Revision();
    bundleBefore_ = doc_.Bundle();
}

void ActionHistory::SetText(const QString& text) {
    if (action_) action_->setText(text);
}

void ActionHistory::End() {
    if (--depth_ > 0) return;
    QUndoCommand* action = action_;
    action_ = nullptr;
    const bool changed =
        doc_.Revision() != revisionBefore_ || !SameBundle(doc_.Bundle(), bundleBefore_);
    // A click that changed nothing, or a new element cancelled, leaves no step behind.
    if (changed && action->childCount() > 0) {
        stack_->push(action);  // its changes are made: the first redo is none
        launcher_.ScheduleLive();
    } else {
        delete action;
    }
    launcher_.WindowFree();
}

void ActionHistory::TakeBack() {
    if (!action_) return;
    // Its changes undone in the reverse order of their making; the action goes on, empty.
    action_->undo();
    const QString text = action_->text();
    delete action_;
    action_ = new QUndoCommand(text);
}

void ActionHistory::ChangeBundle(const PRayParm& parameters, const QString& text) {
    Begin(text);
    Make<BundleStep>(parameters);
    End();
}
