#include "scene/scene_document.h"

#include "foundation/glass_table.h"
#include "scene/scene_load.h"

bool SameBundle(const PRayParm& a, const PRayParm& b) {
    for (int c = 1; c <= RayColorCount; ++c)
        if (a.ColMas[c] != b.ColMas[c]) return false;
    return a.KolvoRays == b.KolvoRays && a.StepX == b.StepX && a.StepY == b.StepY &&
           a.StepAl == b.StepAl && a.XBegRay == b.XBegRay && a.YBegRay == b.YBegRay &&
           a.AlRay == b.AlRay && a.DelayRay == b.DelayRay;
}

SceneDocument::SceneDocument(TLumoWin* surface, PRayParm& bundle)
    : root_(std::make_unique<TLumoApp>(surface)), bundle_(bundle) {
    saved_ = Bytes();
}

const QByteArray& SceneDocument::Bytes() const {
    if (!currentKnown_) {
        current_ = SceneBytes(*root_);
        currentKnown_ = true;
    }
    return current_;
}

SceneChange SceneDocument::ReplaceScene(std::unique_ptr<TLumoApp> root) {
    root_ = std::move(root);
    currentKnown_ = false;
    MarkSaved();
    SceneChange c;
    c.repaint = true;
    c.scene = true;
    return c;
}

SceneChange SceneDocument::MarkSaved() {
    // A change made straight to the root (a test, a start-up bundle) is taken as it stands.
    currentKnown_ = false;
    saved_ = Bytes();
    savedKnown_ = true;
    return SceneChange{};
}

SceneChange SceneDocument::MarkUnsaved() {
    savedKnown_ = false;
    saved_.clear();
    SceneChange c;
    c.unsaved = true;
    return c;
}

bool SceneDocument::Unsaved() const { return !savedKnown_ || Bytes() != saved_; }

SceneChange SceneDocument::SceneChanged(bool repaint) {
    currentKnown_ = false;
    SceneChange c;
    c.repaint = repaint;
    c.scene = true;
    c.unsaved = Unsaved();
    return c;
}

SceneChange SceneDocument::Insert(int index, std::unique_ptr<TGroup> component) {
    root_->InsertAt(index, std::move(component));
    return SceneChanged(true);
}

SceneChange SceneDocument::Remove(int index, std::unique_ptr<TGroup>& removed) {
    removed = root_->TakeAt(index);
    return SceneChanged(true);
}

SceneChange SceneDocument::Replace(int index, std::unique_ptr<TGroup>& component) {
    component = root_->ReplaceAt(index, std::move(component));
    return SceneChanged(true);
}

SceneChange SceneDocument::Place(int index, const PCoord& coord) {
    root_->Component(index)->Coord = coord;
    return SceneChanged(true);
}

SceneChange SceneDocument::SetBundle(const PRayParm& parameters) {
    SceneChange c;
    c.bundle = !SameBundle(bundle_, parameters);
    bundle_ = parameters;
    c.unsaved = Unsaved();
    return c;
}

SceneChange SceneDocument::DragBy(int index, HReal dX, HReal dY) {
    root_->MoveElem(index, dX, dY);
    currentKnown_ = false;
    SceneChange c;
    c.scene = true;
    c.unsaved = true;  // told when the drag ends, not at every step
    return c;
}

SceneChange SceneDocument::TurnBy(int index, HReal dAl) {
    root_->RotateElem(index, dAl);
    currentKnown_ = false;
    SceneChange c;
    c.scene = true;
    c.unsaved = true;
    return c;
}
