#pragma once
// The scene as a document: the one place where the open scheme and the bundle parameters
// change. Every change says what the window has to do about it and whether the scheme now
// differs from what was last loaded or saved: it does when saving it would write other bytes
// than that file holds, so a change undone, or a change that changed nothing, is no change.

#include <QByteArray>
#include <memory>

#include "scene/scene_root.h"

struct SceneChange {
    bool repaint = false;  // the scene is to be drawn anew
    bool scene = false;    // the scheme changed: rays drawn through it are out of date
    bool bundle = false;   // the bundle parameters changed
    bool unsaved = false;  // the scheme differs from its file
};

// The two records hold the same bundle parameters.
bool SameBundle(const PRayParm& a, const PRayParm& b);

class SceneDocument {
public:
    // An empty scheme, taken as saved, drawn on `surface`; `bundle` is the record of the
    // bundle parameters it governs.
    SceneDocument(TLumoWin* surface, PRayParm& bundle);

    TLumoApp& Root() const { return *root_; }
    const PRayParm& Bundle() const { return bundle_; }

    // A whole new scheme (a new one, a file read); what it holds counts as saved.
    SceneChange ReplaceScene(std::unique_ptr<TLumoApp> root);
    // The scheme as it stands is what its file holds now (a save), or what no file holds (a
    // save that failed part-way).
    SceneChange MarkSaved();
    SceneChange MarkUnsaved();

    // Component changes; `index` is a place in the root's list.
    SceneChange Insert(int index, std::unique_ptr<TGroup> component);
    // Component `index` leaves the scheme and is handed over in `removed`.
    SceneChange Remove(int index, std::unique_ptr<TGroup>& removed);
    // `component` takes the place of component `index` (same place in the order, so picking
    // and ties stay); the one that stood there comes back in `component`.
    SceneChange Replace(int index, std::unique_ptr<TGroup>& component);
    // Component `index` is put at `coord` (a move or a turn).
    SceneChange Place(int index, const PCoord& coord);
    SceneChange SetBundle(const PRayParm& parameters);

    // One step of a drag: the component is erased, moved or turned, and drawn dashed; the
    // window repaints when the drag ends.
    SceneChange DragBy(int index, HReal dX, HReal dY);
    SceneChange TurnBy(int index, HReal dAl);

    bool Unsaved() const;
    // The bytes that saving the scheme would write now.
    const QByteArray& Bytes() const;

private:
    SceneChange SceneChanged(bool repaint);

    std::unique_ptr<TLumoApp> root_;
    PRayParm& bundle_;
    // The bytes of the file last loaded or saved, as this program writes them; none when no
    // file holds the scheme.
    bool savedKnown_ = true;
    QByteArray saved_;
    // Bytes() as last worked out; every change clears it.
    mutable bool currentKnown_ = false;
    mutable QByteArray current_;
};
