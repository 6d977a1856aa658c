// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What must hold of the window whatever a user did to it: every number of the scheme, the
// bundle and the view is finite, the element list shows the scheme's own components, the
// document's bytes are its scheme's, and the canvas, repainted, shows exactly that scheme.

#include <QImage>
#include <QString>
#include <QTableView>
#include <QUndoStack>
#include <cmath>
#include <initializer_list>
#include <map>
#include <memory>

#include "persistence/text_file.h"
#include "render/kept_drawing.h"
#include "render/picture_writer.h"
#include "scene/arc_surface.h"
#include "scene/component_kinds.h"
#include "scene/line_surface.h"
#include "scene/scene_document.h"
#include "scene/scene_load.h"
#include "scene/scene_root.h"
#include "ui/element_list_dock.h"
#include "ui/element_list_model.h"
#include "ui/main_window.h"
#include "ui/view_grid.h"

namespace lumo::test {

inline bool AllFinite(std::initializer_list<HReal> values) {
    for (HReal v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// The first object of the tree under `object` (itself included) holding a number that is not
// finite, named by its path of indices; empty when there is none.
inline QString NonFiniteIn(const Lumo& object, const QString& path) {
    const PCoord& c = object.Coord;
    if (!AllFinite({c.X, c.Y, c.A})) return path + " (placement)";
    if (auto* line = dynamic_cast<const TLine*>(&object)) {
        const PVec& p = line->Posi;
        if (!AllFinite({p.X, p.Y, p.V, p.U})) return path + " (straight surface)";
    }
    if (auto* arc = dynamic_cast<const TCircle*>(&object)) {
        if (!AllFinite({arc->Radius, arc->AlBeg, arc->AlEnd, arc->Xc, arc->Yc}))
            return path + " (arc surface)";
    }
    if (const ComponentKind* kind = KindOf(object)) {
        for (const HReal v : kind->values(dynamic_cast<const TGroup&>(object)))
            if (!std::isfinite(v)) return path + " (" + kind->name + ")";
    }
    if (auto* group = dynamic_cast<const TGroup*>(&object)) {
        for (int i = 0; i < group->GetCount(); ++i) {
            const QString found = NonFiniteIn(*group->GetEl(i), path + "/" + QString::number(i));
            if (!found.isEmpty()) return found;
        }
    }
    return {};
}

// Empty when every component, the bundle and the view hold finite numbers only.
inline QString CheckFiniteGeometry(TWin& win) {
    for (int i = 0; i < win.Scene().GetCount(); ++i)
        if (!KindOf(*win.Scene().Component(i)))
            return QStringLiteral("component %1 is of no kind").arg(i);
    const QString found = NonFiniteIn(win.Scene(), QStringLiteral("root"));
    if (!found.isEmpty()) return "a number that is not finite in " + found;
    const PRayParm& b = win.Document().Bundle();
    if (!AllFinite({b.XBegRay, b.YBegRay, b.AlRay, b.StepX, b.StepY, b.StepAl}))
        return QStringLiteral("a number of the bundle that is not finite");
    const ViewTransform& v = win.Canvas().View();
    if (!AllFinite({v.Zoom(), v.PanX(), v.PanY()}) || !(v.Zoom() > 0))
        return QStringLiteral("a view that is not finite");
    return {};
}

// Empty when the element list holds the scheme's components, in the scheme's order.
inline QString CheckElementList(TWin& win) {
    const ElementListModel& model = win.ElementList().Model();
    const TLumoApp& root = win.Scene();
    if (model.Root() != &root) return QStringLiteral("the element list reads another scheme");
    if (model.rowCount() != root.GetCount())
        return QStringLiteral("the element list has %1 rows for %2 components")
            .arg(model.rowCount())
            .arg(root.GetCount());
    for (int row = 0; row < root.GetCount(); ++row)
        if (model.ComponentAt(row) != root.Component(row))
            return QStringLiteral("row %1 of the element list is another component").arg(row);
    return {};
}

// A component built anew from its own parameters, as the element commands build one; none
// for a component of no kind.
inline std::unique_ptr<TGroup> Rebuilt(TLumoApp& root, const TGroup& c) {
    const ComponentKind* kind = KindOf(c);
    return kind ? kind->copy(c, &root) : nullptr;
}

// The canvas as a repaint at `view` would draw the components of `win` built anew from their
// parameters, with the grid when `grid` and the kept rays of `win` when `rays`. Null when a
// component is of no kind.
inline QImage FreshCanvas(TWin& win, const ViewTransform& view, QSize size, bool grid, bool rays) {
    QImage image(size, QImage::Format_RGB32);
    PictureSurface surface(&image, view);
    surface.FillBackground();
    TLumoApp root(&surface);
    const TLumoApp& shown = win.Scene();
    for (int i = 0; i < shown.GetCount(); ++i) {
        std::unique_ptr<TGroup> c = Rebuilt(root, *shown.Component(i));
        if (!c) return {};
        root.InsertAt(i, std::move(c));
    }
    if (grid) surface.PaintOver([&](QPainter& p) { PaintGrid(p, view, size); });
    surface.H_GetDC();
    root.Draw();
    if (rays) DrawKeptBundle(win.Launcher().LastBundle(), root, view, surface);
    surface.H_ReleaseDC();
    surface.SetDevice(nullptr);
    return image;
}

// Empty when the canvas, repainted where it stands, shows what the document holds: the
// scheme can be saved, and the canvas has the pixels of the scheme's components built anew
// from their parameters and drawn on a fresh picture at the same view.
inline QString CheckCanvasShowsDocument(TWin& win) {
    LumoCanvas& canvas = win.Canvas();
    if (canvas.Image().size() != canvas.size())
        return QStringLiteral("the canvas image is %1x%2 on a canvas of %3x%4")
            .arg(canvas.Image().width())
            .arg(canvas.Image().height())
            .arg(canvas.width())
            .arg(canvas.height());
    bool written = false;
    SceneBytes(win.Scene(), &written);
    if (!written) return QStringLiteral("the scheme cannot be saved");
    canvas.Repaint();
    const QImage fresh = FreshCanvas(win, canvas.View(), canvas.Image().size(),
                                     win.View().GridShown(), win.Launcher().RaysShown());
    if (fresh.isNull()) return QStringLiteral("a component of no kind in the scheme");
    if (canvas.Image().convertToFormat(QImage::Format_RGB32) != fresh)
        return QStringLiteral("the repainted canvas differs from the scheme drawn anew");
    return {};
}

// Empty when the save question follows the document, and a scheme taken as saved writes the
// very bytes it had when it was last taken as saved at that revision (`saved` remembers them
// from one call to the next).
inline QString CheckSaveQuestion(TWin& win, std::map<SceneRevision, QByteArray>& saved) {
    if (FlagSave == win.Document().Unsaved())
        return FlagSave ? QStringLiteral("a changed scheme is taken as saved")
                        : QStringLiteral("an unchanged scheme is taken as unsaved");
    if (win.Document().Unsaved()) return {};
    const QByteArray bytes = SceneBytes(win.Scene());
    const auto [at, first] = saved.emplace(win.Document().SavedRevision(), bytes);
    if (!first && at->second != bytes)
        return QStringLiteral("a scheme taken as saved is not the one that was saved");
    return {};
}

// Empty when taking back every step of the history and making them all again gives back the
// scheme and the bundle as they stand. Only between drags: an undo ends a drag.
inline QString CheckHistoryRoundTrip(TWin& win) {
    const QByteArray scheme = SceneBytes(win.Scene());
    const PRayParm bundle = win.Document().Bundle();
    QUndoStack& history = win.History().Stack();
    const int at = history.index();
    int undone = 0;
    while (history.canUndo() && undone <= history.count()) {
        win.History().UndoAction()->trigger();
        ++undone;
    }
    for (int i = 0; i < undone && history.canRedo(); ++i) win.History().RedoAction()->trigger();
    if (history.index() != at)
        return QStringLiteral("undo and redo of %1 steps end at step %2, not %3")
            .arg(undone)
            .arg(history.index())
            .arg(at);
    if (SceneBytes(win.Scene()) != scheme)
        return QStringLiteral("undo and redo of %1 steps give another scheme").arg(undone);
    if (!SameBundle(win.Document().Bundle(), bundle))
        return QStringLiteral("undo and redo of %1 steps give another bundle").arg(undone);
    return {};
}

}  // namespace lumo::test
