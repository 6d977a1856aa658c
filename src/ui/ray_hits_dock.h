// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Инспектор луча": a dock beside the canvas that lists, for the kept ray chosen by a click on
// the canvas, every hit of its path: the point, the component and its surface, what happened,
// the angles against the normal, the indices on either side and, where the ray meets a less
// dense glass, the critical angle. The chosen ray is traced again through the optics it went
// through (the kept bundle holds only its points). Hidden until asked for in the menu "Вид".

#include <QCoreApplication>
#include <QDockWidget>
#include <QPointF>
#include <QRect>
#include <cstddef>
#include <functional>
#include <optional>

#include "trace/ray_path.h"
#include "ui/canvas_tool.h"
#include "ui/instrument.h"

class QAction;
class QLabel;
class QPainter;
class QTableWidget;
class LaunchController;
class SceneDocument;

class RayInspectorDock : public QDockWidget, public Instrument, public CanvasTool {
    Q_DECLARE_TR_FUNCTIONS(RayInspectorDock)

public:
    enum Column {
        Number,
        PointX,
        PointY,
        Element,
        Surface,
        Event,
        Incidence,
        Outgoing,
        N1,
        N2,
        Critical,
        ColumnCount
    };

    explicit RayInspectorDock(QWidget* parent = nullptr);

    // Its item "Инспектор луча" in "Вид"; it forgets its ray when the rays go.
    void Attach(const InstrumentContext& context) override;
    bool Marks() const override { return inspected_.has_value(); }
    // The inspected path, marked over the canvas, with its normals and angles when asked.
    void PaintMarks(QPainter& p, const CanvasMapping& map) const override;

    // While the dock is open, a press at canvas pixel (x, y) near a drawn kept ray of the
    // optics as they stand chooses that ray; false when it means what it always does.
    bool InspectAt(int x, int y);
    // As a canvas tool: a press that chose a ray is the whole gesture.
    bool Press(int x, int y) override { return InspectAt(x, y); }
    bool Holding() const override { return false; }

    // Kept ray `ray` of the window's last bundle is the one inspected.
    void Inspect(std::size_t ray);
    // No ray is inspected (the rays went from the canvas, or a new bundle came).
    void Forget();
    // The scheme changed: the names of the components are read again where the inspected ray
    // went through the scheme as it stands; otherwise its hits name components by places in
    // the list that others may hold now (a new element comes first), and the ray is forgotten.
    void Follow();
    std::optional<std::size_t> Inspected() const { return inspected_; }
    const RayPath& Path() const { return path_; }

    QTableWidget& Table() const { return *table_; }
    // "Нормали и углы" in "Вид", after the dock's own item.
    QAction& NormalsItem() const { return *normals_; }
    QLabel& Title() const { return *title_; }

private:
    void Fill();
    int ContentWidth() const;

    const SceneDocument* doc_ = nullptr;
    const LaunchController* launcher_ = nullptr;
    const LumoCanvas* canvas_ = nullptr;
    std::function<void()> marksChanged_;
    QLabel* title_;
    QTableWidget* table_;
    QAction* normals_ = nullptr;
    std::optional<std::size_t> inspected_;
    RayPath path_;
};
