// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/focus_dock.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "foundation/glass_table.h"
#include "scene/scene_document.h"
#include "scene/scene_light.h"
#include "trace/focus_rays.h"
#include "trace/source_focus.h"
#include "ui/element_titles.h"
#include "ui/instrument_dock.h"
#include "ui/launch_controller.h"
#include "ui/side_dock.h"
#include "ui/window_texts.h"

namespace {

const QString kNone = QStringLiteral("—");
constexpr double kMarkHalf = 5;  // pixels from the centre of a focus mark to its arm's end

QString StatusText(FocusStatus status) {
    switch (status) {
        case FocusStatus::Found:
            return QString();
        case FocusStatus::NoFreeRays:
            return FocusDock::tr("ни один луч не вышел за последний элемент");
        case FocusStatus::NoAxis:
            return FocusDock::tr("нет центрального луча");
        case FocusStatus::TooFewRays:
            return FocusDock::tr("нет двух соседних лучей");
        case FocusStatus::NoCrossing:
            return FocusDock::tr("соседние лучи не пересекаются");
    }
    return kNone;
}

QString Length(const std::optional<HReal>& v) {
    if (!v || !std::isfinite(static_cast<double>(*v))) return kNone;
    const double shown =
        std::round(static_cast<double>(*v) * 100) == 0 ? 0.0 : static_cast<double>(*v);
    return QString::number(shown, 'f', 2);
}

QString PointText(const FocusPoint& p) {
    QString text = QStringLiteral("X %1, Y %2").arg(Length(p.X)).arg(Length(p.Y));
    if (!p.real) text += FocusDock::tr(" (мнимый)");
    return text;
}

QColor RayColor(int color) {
    const std::int32_t c = GetHColor(static_cast<std::int16_t>(color));
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Every cell tells its whole text on hovering, should the dock be too narrow for it.
QTreeWidgetItem* Told(QTreeWidgetItem* item) {
    for (int c = 0; c < item->columnCount(); ++c) item->setToolTip(c, item->text(c));
    return item;
}

// A figure's row: its name tells what the figure means on hovering, its value its whole text.
void Row(QTreeWidgetItem* parent, const QString& name, const QString& value,
         const QString& meaning) {
    QTreeWidgetItem* row = Told(new QTreeWidgetItem(parent, {name, value}));
    row->setToolTip(0, meaning);
}

}  // namespace

FocusDock::FocusDock(QWidget* parent)
    : QDockWidget(tr("Фокус пучка"), parent), tree_(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("bundleFocus"));
    tree_->setColumnCount(2);
    tree_->setHeaderLabels({tr("Величина"), tr("Значение")});
    tree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree_->setRootIsDecorated(true);
    // Where the distances are measured from, above the figures.
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);
    origin_ = new QLabel(tr("Расстояния — по оси от точки выхода центрального луча"), body);
    origin_->setObjectName(QStringLiteral("focusOrigin"));
    origin_->setWordWrap(true);
    origin_->setToolTip(
        tr("Ось — центральный луч пучка после последнего элемента; расстояние больше нуля — "
           "дальше по ходу лучей"));
    layout->addWidget(origin_);
    layout->addWidget(tree_);
    setWidget(body);
    Fill();
}

void FocusDock::Attach(const InstrumentContext& context) {
    doc_ = &context.doc;
    launcher_ = &context.launcher;
    marksChanged_ = context.marksChanged;
    QAction* show = AttachInstrumentDock(
        context, *this, WindowTexts::tr("Фокус пучка"), [this] { return ContentWidth(); },
        [this] { Forget(); });
    connect(&context.launcher, &LaunchController::raysTraced, this, [this] { ReadShown(); });
    connect(show, &QAction::toggled, this, [this](bool open) {
        if (open)
            ReadShown();
        else
            Forget();
        marksChanged_();
    });
}

int FocusDock::ContentWidth() const {
    // The rows of a readout are wider than the empty dock's one line.
    return std::max(ColumnsWidth(*tree_, *tree_->header()), 420);
}

void FocusDock::ReadShown() {
    if (!toggleViewAction()->isChecked() || !launcher_->RaysShown() || launcher_->Tracing()) return;
    Read(launcher_->Launched());
    marksChanged_();
}

void FocusDock::Read(const PRayParm& launched) {
    const KeptBundle& bundle = launcher_->LastBundle();
    const SceneLight light(launched, doc_->Root());
    std::vector<FocusRay> rays;
    rays.reserve(bundle.RayCount());
    for (std::size_t i = 0; i < bundle.RayCount(); ++i)
        rays.push_back(FocusRayOf(bundle.Path(i), light));
    // With sources of the scheme's own, the bundle's rays alone make the readout, and each
    // source's its own.
    sources_.clear();
    if (light.SourceCount() > 1) {
        std::vector<SourceFocus> bySource = FocusBySource(rays, light);
        readout_ = bySource.front().focus;
        sources_.assign(bySource.begin() + 1, bySource.end());
    } else {
        readout_ = AnalyseFocus(rays);
    }
    Fill();
}

void FocusDock::Forget() {
    if (!readout_) return;
    readout_.reset();
    sources_.clear();
    Fill();
}

void FocusDock::Fill() {
    tree_->clear();
    if (!readout_) {
        Told(new QTreeWidgetItem(tree_, {tr("Запустите пучок лучей"), QString()}));
        return;
    }
    FillColors(nullptr, *readout_);
    for (const SourceFocus& s : sources_) {
        auto* source = Told(new QTreeWidgetItem(
            tree_, {tr("Источник, элемент %1").arg(s.component + 1), QString()}));
        FillColors(source, s.focus);
        source->setExpanded(true);
    }
}

void FocusDock::FillColors(QTreeWidgetItem* parent, const BundleFocus& readout) {
    for (const ColorFocus& c : readout.colors) {
        const QStringList texts{RayColorTitle(c.color), StatusText(c.status)};
        auto* top =
            Told(parent ? new QTreeWidgetItem(parent, texts) : new QTreeWidgetItem(tree_, texts));
        Row(top, tr("Лучей вышло"), tr("%1 из %2").arg(c.freeRays).arg(c.rays),
            tr("Лучи этого цвета, вышедшие из схемы, из всех запущенных"));
        Row(top, tr("Параксиальный фокус"), c.paraxial ? PointText(*c.paraxial) : kNone,
            tr("Где пересекаются соседние лучи, ближайшие к оси: фокус узкого пучка"));
        Row(top, tr("Расстояние по оси"), c.paraxial ? Length(c.paraxial->along) : kNone,
            tr("Параксиальный фокус по оси от точки выхода центрального луча; больше нуля — "
               "дальше по ходу лучей"));
        Row(top, tr("Продольная сферическая аберрация"), Length(c.sphericalAberration),
            tr("Насколько дальше по оси, чем параксиальные, пересекаются крайние соседние "
               "лучи; меньше нуля — ближе"));
        Row(top, tr("Крайние лучи на оси, от фокуса"), Length(c.marginalAberration),
            tr("Где самые крайние лучи пересекают ось, считая от параксиального фокуса"));
        Row(top, tr("Главная плоскость, по оси"),
            c.principalPlane ? Length(c.principalPlane->along) : kNone,
            tr("Для параллельного пучка: где продолжения входящих и выходящих лучей "
               "встречаются, по оси от точки выхода центрального луча"));
        Row(top, tr("Фокусное расстояние"), Length(c.focalLength),
            tr("Для параллельного пучка: от главной плоскости до параксиального фокуса"));
        top->setExpanded(true);
    }
    const QString chromatic = tr("Хроматическая разность фокусов");
    const QString chromaticMeaning =
        tr("Разность положений по оси параксиальных фокусов крайних цветов пучка");
    QStringList texts{chromatic, kNone};
    if (readout.chromatic) {
        const ChromaticFocus& ch = *readout.chromatic;
        texts[1] = QStringLiteral("%1 − %2: %3")
                       .arg(RayColorTitle(ch.toColor).toLower())
                       .arg(RayColorTitle(ch.fromColor).toLower())
                       .arg(Length(ch.difference));
    }
    Told(parent ? new QTreeWidgetItem(parent, texts) : new QTreeWidgetItem(tree_, texts))
        ->setToolTip(0, chromaticMeaning);
}

void FocusDock::PaintMarks(QPainter& p, const CanvasMapping& map) const {
    if (!readout_) return;
    const QRect canvas = map.canvas;
    const auto& toPixel = map.toPixel;
    const QRectF area = QRectF(canvas).adjusted(-kMarkHalf, -kMarkHalf, kMarkHalf, kMarkHalf);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    std::vector<const ColorFocus*> all;
    for (const ColorFocus& c : readout_->colors) all.push_back(&c);
    for (const SourceFocus& s : sources_)
        for (const ColorFocus& c : s.focus.colors) all.push_back(&c);
    for (const ColorFocus* each : all) {
        const ColorFocus& c = *each;
        if (!c.paraxial) continue;
        const QPointF at = toPixel(
            QPointF(static_cast<double>(c.paraxial->X), static_cast<double>(c.paraxial->Y)));
        if (!area.contains(at)) continue;
        // A cross in the ray's colour over a dark one a little wider: seen on any background
        // and on the rays themselves. A virtual focus gets a dashed ring around it.
        const QPointF h(kMarkHalf, 0), v(0, kMarkHalf);
        p.setPen(QPen(QColor(0, 0, 0), 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at - h, at + h);
        p.drawLine(at - v, at + v);
        p.setPen(QPen(RayColor(c.color), 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at - h, at + h);
        p.drawLine(at - v, at + v);
        if (!c.paraxial->real) {
            p.setPen(QPen(RayColor(c.color), 1, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(at, kMarkHalf + 3, kMarkHalf + 3);
        }
    }
    p.restore();
}
