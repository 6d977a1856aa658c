// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The steps of the undo history: each makes its change of the document when it is built and
// keeps what undoing and redoing it needs, no more than the component it took out or put in
// (the history owns a removed component until the step goes), or two placements, or two
// bundle records, and the scheme's revisions before and after it, which undoing and redoing
// go back to. The changes of one user action gather under one step (a parent command).

#include <QUndoCommand>
#include <functional>
#include <memory>

#include "scene/scene_document.h"

// Where the steps make their changes, and whom they tell of every change they make.
struct StepContext {
    SceneDocument& doc;
    std::function<void(const SceneChange&)> tell;
};

class SceneStep : public QUndoCommand {
public:
    void undo() final;
    void redo() final;

protected:
    SceneStep(StepContext& context, QUndoCommand* parent)
        : QUndoCommand(parent), ctx_(context), before_(context.doc.Revision()) {}
    virtual SceneChange Undo() = 0;
    virtual SceneChange Redo() = 0;
    SceneDocument& Doc() { return ctx_.doc; }
    // The change made: tells of it, and takes the revision it made.
    void Made(const SceneChange& c) {
        after_ = Doc().Revision();
        Tell(c);
    }
    SceneRevision Before() const { return before_; }
    SceneRevision After() const { return after_; }
    void Tell(const SceneChange& c) { ctx_.tell(c); }
    // For a change made before the step was built (a drag).
    void SetRevisions(SceneRevision before, SceneRevision after) {
        before_ = before;
        after_ = after;
    }

private:
    StepContext& ctx_;
    SceneRevision before_, after_ = kNewRevision;
    bool made_ = true;  // built with its change made: the history's first redo is no change
};

class InsertStep : public SceneStep {
public:
    InsertStep(StepContext& c, QUndoCommand* parent, int index, std::unique_ptr<TGroup> component);

protected:
    SceneChange Undo() override { return Doc().Remove(index_, component_, Before()); }
    SceneChange Redo() override { return Doc().Insert(index_, std::move(component_), After()); }

private:
    int index_;
    std::unique_ptr<TGroup> component_;  // while undone
};

class RemoveStep : public SceneStep {
public:
    RemoveStep(StepContext& c, QUndoCommand* parent, int index);

protected:
    SceneChange Undo() override { return Doc().Insert(index_, std::move(component_), Before()); }
    SceneChange Redo() override { return Doc().Remove(index_, component_, After()); }

private:
    int index_;
    std::unique_ptr<TGroup> component_;  // while done
};

class ReplaceStep : public SceneStep {
public:
    ReplaceStep(StepContext& c, QUndoCommand* parent, int index, std::unique_ptr<TGroup> component);

protected:
    SceneChange Undo() override { return Doc().Replace(index_, other_, Before()); }
    SceneChange Redo() override { return Doc().Replace(index_, other_, After()); }

private:
    int index_;
    std::unique_ptr<TGroup> other_;  // the one not in the scheme
};

class PlaceStep : public SceneStep {
public:
    PlaceStep(StepContext& c, QUndoCommand* parent, int index, const PCoord& from,
              const PCoord& to);
    // The placement a drag has made already.
    PlaceStep(StepContext& c, QUndoCommand* parent, const DragPlacement& drag);

protected:
    SceneChange Undo() override { return Doc().Place(index_, from_, Before()); }
    SceneChange Redo() override { return Doc().Place(index_, to_, After()); }

private:
    int index_;
    PCoord from_, to_;
};

class BundleStep : public SceneStep {
public:
    BundleStep(StepContext& c, QUndoCommand* parent, const PRayParm& to);

protected:
    SceneChange Undo() override { return Doc().SetBundle(from_); }
    SceneChange Redo() override { return Doc().SetBundle(to_); }

private:
    PRayParm from_, to_;
};
