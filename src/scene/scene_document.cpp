// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/scene_document.h"

#include <QtGlobal>

#include "foundation/glass_table.h"
#include "persistence/text_file.h"
#include "scene/component_kinds.h"
#include "scene/scene_load.h"

bool SameBundle(const PRayParm& a, const PRayParm& b) {
    for (int c = 1; c <= RayColorCount; ++c)
        if (a.ColMas[c] != b.ColMas[c]) return false;
    return a.KolvoRays == b.KolvoRays && a.StepX == b.StepX && a.StepY == b.StepY &&
           a.StepAl == b.StepAl && a.XBegRay == b.XBegRay && a.YBegRay == b.YBegRay &&
           a.AlRay == b.AlRay && a.DelayRay == b.DelayRay;
}

SceneDocument::SceneDocument(TLumoWin* surface, PRayParm& bundle)
    : surface_(surface), root_(std::make_unique<TLumoApp>(surface)), bundle_(bundle) {
    revision_ = saved_ = ++issued_;
}

void SceneDocument::Publish() { FlagSave = !Unsaved(); }

void SceneDocument::NameFile(const std::string& path) {
    path_ = path;
    fileHoldsScheme_ = false;
    FileName = path;
}

SceneChange SceneDocument::New() {
    path_.clear();
    fileHoldsScheme_ = false;
    FileName.clear();
    return ReplaceScene(std::make_unique<TLumoApp>(surface_));
}

SceneOpen SceneDocument::Open(const std::string& path) {
    path_ = path;
    SceneLoad load = OpenScene(path, surface_);
    SceneOpen open;
    // Read as any file is; that it holds no scheme is what the user needs to know of it.
    open.message = NotAScheme(load.report)
                       ? QT_TRANSLATE_NOOP("CoreText", "Файл не является схемой")
                       : LoadMessage(load.report);
    if (load.root) {
        ReplaceScene(std::move(load.root));
        open.replaced = true;
    }
    fileHoldsScheme_ =
        load.report.Outcome == TLumoApp::LoadOutcome::Clean && !NotAScheme(load.report);
    return open;
}

SaveOutcome SceneDocument::Save(const std::string& path) {
    const std::string previous = path_;
    FileName = path;
    OpFile();
    RewriteFile();
    if (FlagError) {
        IoError();
        FileName = previous;
        return SaveOutcome::OpenFailed;
    }
    path_ = path;
    fileHoldsScheme_ = false;
    // The probe line proves the file can be written; it is abandoned, so the old file stays
    // untouched until the scene itself has been written whole.
    WriteStr(previous);
    DiscardFile();
    if (FlagError) {
        IoError();
        return SaveOutcome::OpenFailed;
    }
    root_->WriteComp(TextFile::SceneFile());
    // An error while writing leaves nothing to commit (the scheme is as saved as it was);
    // one in the commit leaves the old file, and no file holding the scheme.
    const bool writeFailed = TextFile::SceneFile().Error();
    CloseFile();
    const bool written = !IoError();
    fileHoldsScheme_ = written;
    // What the file now holds is the saved revision.
    if (written)
        MarkSaved();
    else if (!writeFailed || Unsaved())
        MarkUnsaved();
    else
        Publish();
    return written ? SaveOutcome::Written : SaveOutcome::WriteFailed;
}

SceneChange SceneDocument::ReplaceScene(std::unique_ptr<TLumoApp> root) {
    BeforeChange();
    root_ = std::move(root);
    dragging_ = false;
    revision_ = ++issued_;
    MarkSaved();
    SceneChange c;
    c.repaint = true;
    c.scene = true;
    return c;
}

SceneChange SceneDocument::MarkSaved() {
    saved_ = revision_;
    Publish();
    return SceneChange{};
}

SceneChange SceneDocument::MarkUnsaved() {
    saved_ = kNewRevision;
    Publish();
    SceneChange c;
    c.unsaved = true;
    return c;
}

SceneChange SceneDocument::SceneChanged(bool changed, SceneRevision as) {
    if (as != kNewRevision)
        revision_ = as;
    else if (changed)
        revision_ = ++issued_;
    Publish();
    SceneChange c;
    c.repaint = true;
    c.scene = true;
    c.unsaved = Unsaved();
    return c;
}

SceneChange SceneDocument::Insert(int index, std::unique_ptr<TGroup> component, SceneRevision as) {
    BeforeChange();
    root_->InsertAt(index, std::move(component));
    return SceneChanged(true, as);
}

SceneChange SceneDocument::Remove(int index, std::unique_ptr<TGroup>& removed, SceneRevision as) {
    BeforeChange();
    removed = root_->TakeAt(index);
    return SceneChanged(true, as);
}

SceneChange SceneDocument::Replace(int index, std::unique_ptr<TGroup>& component,
                                   SceneRevision as) {
    BeforeChange();
    // An edit accepted as it stood builds the same record again: no change.
    const bool changed = as != kNewRevision ||
                         RecordImage(*component) != RecordImage(*root_->Component(index)) ||
                         KindOf(*component) != KindOf(*root_->Component(index));
    component = root_->ReplaceAt(index, std::move(component));
    return SceneChanged(changed, as);
}

SceneChange SceneDocument::Place(int index, const PCoord& coord, SceneRevision as) {
    BeforeChange();
    TGroup& component = *root_->Component(index);
    // A difference beyond the digits a file keeps is none.
    const std::string was = as == kNewRevision ? RecordImage(component) : std::string();
    component.Coord = coord;
    return SceneChanged(as != kNewRevision || RecordImage(component) != was, as);
}

SceneChange SceneDocument::SetBundle(const PRayParm& parameters) {
    SceneChange c;
    c.bundle = !SameBundle(bundle_, parameters);
    bundle_ = parameters;
    c.unsaved = Unsaved();
    return c;
}

void SceneDocument::BeginDrag(int index) {
    BeforeChange();
    dragging_ = true;
    drag_ = DragPlacement{};
    drag_.index = index;
    drag_.from = root_->Component(index)->Coord;
    drag_.before = revision_;
    dragImage_ = RecordImage(*root_->Component(index));
}

SceneChange SceneDocument::DragBy(int index, HReal dX, HReal dY, bool drawn) {
    BeforeChange();
    if (drawn)
        root_->MoveElem(index, dX, dY);
    else
        root_->GetEl(index)->MoveElem(index, dX, dY);
    // Every frame that moves is a scheme of its own: rays traced in it are of it alone.
    if (dX != 0 || dY != 0) revision_ = ++issued_;
    Publish();
    SceneChange c;
    c.scene = true;
    c.unsaved = Unsaved();
    return c;
}

SceneChange SceneDocument::TurnBy(int index, HReal dAl, bool drawn) {
    BeforeChange();
    if (drawn)
        root_->RotateElem(index, dAl);
    else
        root_->TurnSlave(index, dAl);
    if (dAl != 0) revision_ = ++issued_;
    Publish();
    SceneChange c;
    c.scene = true;
    c.unsaved = Unsaved();
    return c;
}

DragPlacement SceneDocument::EndDrag() {
    DragPlacement placed = drag_;
    if (!dragging_) {
        placed.before = placed.after = revision_;
        return placed;
    }
    dragging_ = false;
    TGroup& component = *root_->Component(placed.index);
    placed.to = component.Coord;
    // Back where it began, as a file can tell: the scheme it began with.
    if (revision_ != placed.before && RecordImage(component) == dragImage_)
        revision_ = placed.before;
    placed.after = revision_;
    dragImage_.clear();
    Publish();
    return placed;
}
