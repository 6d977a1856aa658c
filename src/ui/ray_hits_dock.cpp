// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ray_hits_dock.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "scene/arc_surface.h"
#include "scene/line_surface.h"
#include "scene/scene_document.h"
#include "scene/scene_light.h"
#include "scene/scene_root.h"
#include "trace/hit_angles.h"
#include "trace/kept_ray_trace.h"
#include "trace/ray_bundle.h"
#include "trace/ray_pick.h"
#include "ui/canvas.h"
#include "ui/element_titles.h"
#include "ui/hit_angles_mark.h"
#include "ui/instrument_dock.h"
#include "ui/launch_controller.h"
#include "ui/ray_mark.h"
#include "ui/side_dock.h"
#include "ui/window_texts.h"

namespace {

const QString kNone = QStringLiteral("—");
const char* const kChoose = QT_TRANSLATE_NOOP("RayInspectorDock", "Щёлкните по лучу на холсте");

QString EventTitle(HitEvent event) {
    switch (event) {
        case HitEvent::Refracted:
            return RayInspectorDock::tr("преломление");
        case HitEvent::Reflected:
            return RayInspectorDock::tr("отражение");
        case HitEvent::TotallyReflected:
            return RayInspectorDock::tr("полное внутреннее отражение");
        case HitEvent::Absorbed:
            return RayInspectorDock::tr("поглощение");
    }
    return kNone;
}

QString Decimal(double v, int decimals) {
    if (!std::isfinite(v)) return kNone;
    // No "-0,00": a value that rounds to zero is shown as zero.
    const double shown = std::round(v * std::pow(10.0, decimals)) == 0 ? 0.0 : v;
    return QString::number(shown, 'f', decimals);
}

QString Degrees(const std::optional<double>& angle) { return angle ? Decimal(*angle, 2) : kNone; }

// The surface by its kind and its number in the component, counted from 1.
QString SurfaceTitle(const TLumoApp& root, const HitRecord& hit) {
    if (hit.surface < 0) return kNone;
    const QString number = QString::number(hit.surface + 1);
    if (hit.component < 0 || hit.component >= root.GetCount())
        return RayInspectorDock::tr("№ ") + number;
    const TGroup* c = root.Component(hit.component);
    if (hit.surface >= c->GetCount()) return RayInspectorDock::tr("№ ") + number;
    const Lumo* s = c->GetEl(hit.surface);
    // An arc traced as its chord is the flat face the ray met.
    if (const auto* arc = dynamic_cast<const TCircle*>(s); arc && !arc->TracedAsChord())
        return RayInspectorDock::tr("сфера № ") + number;
    if (dynamic_cast<const TCircle*>(s)) return RayInspectorDock::tr("грань № ") + number;
    if (dynamic_cast<const TLine*>(s)) return RayInspectorDock::tr("грань № ") + number;
    return RayInspectorDock::tr("№ ") + number;
}

QString ElementText(const TLumoApp& root, const HitRecord& hit) {
    if (hit.component < 0) return kNone;
    if (hit.component >= root.GetCount())
        return RayInspectorDock::tr("Элемент № %1").arg(hit.component + 1);
    return ElementTitle(*root.Component(hit.component), hit.component);
}

}  // namespace

RayInspectorDock::RayInspectorDock(QWidget* parent)
    : QDockWidget(tr("Инспектор луча"), parent),
      title_(new QLabel(tr(kChoose))),
      table_(new QTableWidget(0, ColumnCount)) {
    setObjectName(QStringLiteral("rayInspector"));
    table_->setHorizontalHeaderLabels(
        {tr("№"), QStringLiteral("X"), QStringLiteral("Y"), tr("Элемент"), tr("Поверхность"),
         tr("Событие"), tr("Угол падения, °"), tr("Угол выхода, °"), QStringLiteral("n₁"),
         QStringLiteral("n₂"), tr("Предельный угол, °")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(title_);
    layout->addWidget(table_);
    setWidget(body);
}

void RayInspectorDock::Attach(const InstrumentContext& context) {
    doc_ = &context.doc;
    launcher_ = &context.launcher;
    canvas_ = &context.canvas;
    marksChanged_ = context.marksChanged;
    // The inspected ray goes with the rays it belonged to.
    QAction* show = AttachInstrumentDock(
        context, *this, WindowTexts::tr("Инспектор луча"), [this] { return ContentWidth(); },
        [this] { Forget(); });
    connect(show, &QAction::toggled, this, [this](bool open) {
        // Closed, it marks nothing; opened again, it waits for a new click.
        if (!open && inspected_) {
            Forget();
            marksChanged_();
        }
    });
    // Named: remembered with the other checkable items of "Вид". Off at first: the angles
    // crowd a ray of many hits.
    normals_ = context.viewMenu.addAction(WindowTexts::tr("Нормали и углы"));
    normals_->setObjectName(QStringLiteral("viewNormalsAndAngles"));
    normals_->setCheckable(true);
    connect(normals_, &QAction::toggled, this, [this] {
        if (inspected_) marksChanged_();
    });
}

bool RayInspectorDock::InspectAt(int x, int y) {
    // Only rays drawn through the optics as they stand: a ray of a frame cut short or of a
    // scheme changed since is not one the inspector can trace again.
    if (!toggleViewAction()->isChecked() || !launcher_->RaysShown() || !launcher_->RaysCurrent())
        return false;
    const TLumoApp& root = doc_->Root();
    const std::optional<std::size_t> ray =
        PickRay(launcher_->LastBundle(), canvas_->View(), root.MashtabX, root.MashtabY, x, y);
    if (!ray) return false;
    Inspect(*ray);
    marksChanged_();
    return true;
}

void RayInspectorDock::Inspect(std::size_t ray) {
    // The kept rays are current: the scheme and the bundle are what they went through, so the
    // ray traced again is the kept one, now with its directions, normals and indices.
    std::optional<RayPath> path;
    if (launcher_->RaysCurrent())
        path = TraceKeptRay(doc_->Optics(), SceneLight(doc_->Bundle(), doc_->Root()),
                            launcher_->LastBundle(), ray);
    if (!path) {
        Forget();
        return;
    }
    inspected_ = ray;
    path_ = std::move(*path);
    Fill();
}

void RayInspectorDock::Follow() {
    if (inspected_ && !launcher_->RaysCurrent())
        Forget();
    else
        Fill();
}

void RayInspectorDock::Forget() {
    inspected_.reset();
    path_ = RayPath();
    Fill();
}

void RayInspectorDock::Fill() {
    table_->setRowCount(0);
    if (!inspected_) {
        title_->setText(tr(kChoose));
        return;
    }
    title_->setText(tr("Луч %1, %2: точек на пути — %3")
                        .arg(path_.index)
                        .arg(RayColorTitle(path_.color).toLower())
                        .arg(path_.hits.size()));
    const TLumoApp& root = doc_->Root();
    table_->setRowCount(static_cast<int>(path_.hits.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const HitRecord& hit = path_.hits[static_cast<std::size_t>(row)];
        const HitAngles angles = AnglesOf(hit);
        const QString cells[ColumnCount] = {QString::number(row + 1),
                                            Decimal(static_cast<double>(hit.x), 2),
                                            Decimal(static_cast<double>(hit.y), 2),
                                            ElementText(root, hit),
                                            SurfaceTitle(root, hit),
                                            EventTitle(hit.event),
                                            Degrees(angles.incidence),
                                            Degrees(angles.outgoing),
                                            Decimal(static_cast<double>(hit.n1), 4),
                                            Decimal(static_cast<double>(hit.n2), 4),
                                            Degrees(angles.critical)};
        for (int c = 0; c < ColumnCount; ++c) {
            auto* cell = new QTableWidgetItem(cells[c]);
            // The whole text on hovering, should the dock be too narrow for its column.
            cell->setToolTip(cells[c]);
            table_->setItem(row, c, cell);
        }
    }
}

int RayInspectorDock::ContentWidth() const {
    return ColumnsWidth(*table_, *table_->horizontalHeader());
}

void RayInspectorDock::PaintMarks(QPainter& p, const CanvasMapping& map) const {
    if (!inspected_) return;
    const TLumoApp& root = doc_->Root();
    PaintRayMark(p, path_, root.MashtabX, root.MashtabY, map.canvas, map.toPixel);
    if (normals_ && normals_->isChecked())
        PaintHitAngles(p, path_, root.MashtabX, root.MashtabY, map.canvas, map.toPixel);
}
