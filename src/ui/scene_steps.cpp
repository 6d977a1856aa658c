// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/scene_steps.h"

void SceneStep::undo() {
    // Children first, in the reverse order of their making.
    QUndoCommand::undo();
    Tell(Undo());
}

void SceneStep::redo() {
    if (made_) {
        made_ = false;
        return;
    }
    Tell(Redo());
    QUndoCommand::redo();
}

InsertStep::InsertStep(StepContext& c, QUndoCommand* parent, int index,
                       std::unique_ptr<TGroup> component)
    : SceneStep(c, parent), index_(index) {
    Made(Doc().Insert(index_, std::move(component)));
}

RemoveStep::RemoveStep(StepContext& c, QUndoCommand* parent, int index)
    : SceneStep(c, parent), index_(index) {
    Made(Doc().Remove(index_, component_));
}

ReplaceStep::ReplaceStep(StepContext& c, QUndoCommand* parent, int index,
                         std::unique_ptr<TGroup> component)
    : SceneStep(c, parent), index_(index), other_(std::move(component)) {
    Made(Doc().Replace(index_, other_));
}

PlaceStep::PlaceStep(StepContext& c, QUndoCommand* parent, int index, const PCoord& from,
                     const PCoord& to)
    : SceneStep(c, parent), index_(index), from_(from), to_(to) {
    Made(Doc().Place(index_, to_));
}

PlaceStep::PlaceStep(StepContext& c, QUndoCommand* parent, const DragPlacement& drag)
    : SceneStep(c, parent), index_(drag.index), from_(drag.from), to_(drag.to) {
    SetRevisions(drag.before, drag.after);
}

BundleStep::BundleStep(StepContext& c, QUndoCommand* parent, const PRayParm& to)
    : SceneStep(c, parent), from_(c.doc.Bundle()), to_(to) {
    Made(Doc().SetBundle(to_));
}
