// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scene as a document: the one place where the open scheme, its file and the bundle
// parameters change. Every change says what the window has to do about it and whether the
// scheme now differs from what was last loaded or saved. That is told by revisions: a change
// that changes something gives the scheme a new revision, a change that changes nothing (the
// component's record reads as before) keeps it, and a change made to go back (an undo or a
// redo) names the revision it goes back to, so undoing back to the saved revision is saved.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "scene/scene_root.h"

struct SceneChange {
    bool repaint = false;  // the scene is to be drawn anew
    bool scene = false;    // the scheme's components changed hands: whatever lists them follows
    bool bundle = false;   // the bundle parameters changed
    bool unsaved = false;  // the scheme differs from its file
};

// A state of the scheme. Two equal revisions are the same scheme as a file can tell.
using SceneRevision = std::uint64_t;
// Given for a change's revision: the change makes a new one (when it changes something).
inline constexpr SceneRevision kNewRevision = 0;

// The two records hold the same bundle parameters.
bool SameBundle(const PRayParm& a, const PRayParm& b);

// How a save ended: written; the file could not be opened for writing; or the writing failed
// (the old file is left as it was).
enum class SaveOutcome : std::uint8_t { Written, OpenFailed, WriteFailed };

struct SceneOpen {
    bool replaced = false;  // the file was opened and its scheme is the document's now
    std::string message;    // what the user is told of the load; empty for a clean one
};

// A drag's placement, made already by its steps: from where to where, and the revisions
// before and after it.
struct DragPlacement {
    int index = 0;
    PCoord from, to;
    SceneRevision before = 0, after = 0;
};

class SceneDocument {
public:
    // An empty scheme, taken as saved, drawn on `surface`; `bundle` is the record of the
    // bundle parameters it governs.
    SceneDocument(TLumoWin* surface, PRayParm& bundle);

    // Called before any change of the scheme's components or root: whatever reads the scheme
    // on a thread of its own (a launch) lets go of it first.
    void SetBeforeChange(std::function<void()> before) { beforeChange_ = std::move(before); }

    const TLumoApp& Root() const { return *root_; }
    // The root for what reads the optics through its caches (tracing, drawing, picking): they
    // settle it, but no component changes through it.
    TLumoApp& Optics() const { return *root_; }
    const PRayParm& Bundle() const { return bundle_; }

    // The scheme's file (empty: none yet), as the save question and the save dialog name it.
    const std::string& Path() const { return path_; }
    // The scheme's file holds a whole scheme that this document read cleanly or wrote; false
    // for no file, a file not read, one that holds no scheme, or one read only in part (saving
    // over it without a question could throw away what the reader did not take).
    bool FileHoldsScheme() const { return fileHoldsScheme_; }
    // The scheme is named after the file at `path`, which is neither read nor written.
    void NameFile(const std::string& path);
    // A new empty scheme with no file.
    SceneChange New();
    // The file at `path` is opened and read; it becomes the scheme's file even when it cannot
    // be opened (the scheme then stays as it was).
    SceneOpen Open(const std::string& path);
    // The scheme written to `path` through the safe save; on success it is the scheme's file
    // and what it holds is the saved revision.
    SaveOutcome Save(const std::string& path);

    // A whole new scheme (a new one, a file read); what it holds counts as saved.
    SceneChange ReplaceScene(std::unique_ptr<TLumoApp> root);
    // The scheme as it stands is what its file holds now (a save), or what no file holds (a
    // save that failed part-way).
    SceneChange MarkSaved();
    SceneChange MarkUnsaved();

    // Component changes; `index` is a place in the root's list; `as` is the revision the
    // scheme takes (an undo or a redo going back to it), or a new one.
    SceneChange Insert(int index, std::unique_ptr<TGroup> component,
                       SceneRevision as = kNewRevision);
    // Component `index` leaves the scheme and is handed over in `removed`.
    SceneChange Remove(int index, std::unique_ptr<TGroup>& removed,
                       SceneRevision as = kNewRevision);
    // `component` takes the place of component `index` (same place in the order, so picking
    // and ties stay); the one that stood there comes back in `component`.
    SceneChange Replace(int index, std::unique_ptr<TGroup>& component,
                        SceneRevision as = kNewRevision);
    // Component `index` is put at `coord` (a move or a turn).
    SceneChange Place(int index, const PCoord& coord, SceneRevision as = kNewRevision);
    SceneChange SetBundle(const PRayParm& parameters);

    // A drag of component `index`: its steps erase, move or turn it and draw it dashed (the
    // window repaints when the drag ends); its end tells the placement it made, which keeps
    // the revision it began with when the component reads as it did then. A step not `drawn`
    // only moves or turns it, for a caller that draws the whole frame anew after it.
    void BeginDrag(int index);
    SceneChange DragBy(int index, HReal dX, HReal dY, bool drawn = true);
    SceneChange TurnBy(int index, HReal dAl, bool drawn = true);
    DragPlacement EndDrag();

    SceneRevision Revision() const { return revision_; }
    // The revision its file holds; kNewRevision when no file holds the scheme.
    SceneRevision SavedRevision() const { return saved_; }
    bool Unsaved() const { return revision_ != saved_; }

private:
    // A change of the scheme: `changed` tells whether it changed what a file can tell.
    SceneChange SceneChanged(bool changed, SceneRevision as);
    void BeforeChange() const {
        if (beforeChange_) beforeChange_();
    }
    // The program-wide FlagSave and FileName show the document's state.
    void Publish();

    TLumoWin* surface_;
    std::function<void()> beforeChange_;
    std::unique_ptr<TLumoApp> root_;
    PRayParm& bundle_;
    std::string path_;
    bool fileHoldsScheme_ = false;
    SceneRevision revision_ = 0;
    SceneRevision issued_ = 0;  // the last revision given out
    SceneRevision saved_ = 0;
    bool dragging_ = false;
    DragPlacement drag_;
    std::string dragImage_;
};
