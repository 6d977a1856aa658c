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

class QLabel;
class QPainter;
class QTableWidget;
class TWin;

class RayInspectorDock : public QDockWidget {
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

    explicit RayInspectorDock(TWin& win);

    // Kept ray `ray` of the window's last bundle is the one inspected.
    void Inspect(std::size_t ray);
    // No ray is inspected (the rays went from the canvas, or a new bundle came).
    void Forget();
    // The scheme changed: the names of the components are read again.
    void Follow() { Fill(); }
    std::optional<std::size_t> Inspected() const { return inspected_; }
    const RayPath& Path() const { return path_; }

    QTableWidget& Table() const { return *table_; }
    QLabel& Title() const { return *title_; }

    // The inspected path, marked over the canvas; `toPixel` turns a scene point into canvas
    // pixels.
    void PaintMark(QPainter& p, QRect canvas, const std::function<QPointF(QPointF)>& toPixel) const;

private:
    void Fill();

    TWin& win_;
    QLabel* title_;
    QTableWidget* table_;
    std::optional<std::size_t> inspected_;
    RayPath path_;
};
