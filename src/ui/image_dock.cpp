// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/image_dock.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "scene/object_source.h"
#include "scene/scene_document.h"
#include "scene/scene_light.h"
#include "trace/image_construction.h"
#include "ui/launch_controller.h"
#include "ui/side_dock.h"
#include "ui/window_settings.h"
#include "ui/window_texts.h"

namespace {

const QString kNone = QStringLiteral("—");
const QString kConventionKey = QStringLiteral("image/convention");

QString Length(HReal v) {
    if (!std::isfinite(static_cast<double>(v))) return QStringLiteral("∞");
    const double shown = std::round(static_cast<double>(v) * 100) == 0 ? 0.0 : double(v);
    return QString::number(shown, 'f', 2);
}

QString Ratio(HReal v) {
    if (!std::isfinite(static_cast<double>(v))) return kNone;
    return QString::number(static_cast<double>(v), 'f', 3);
}

QTreeWidgetItem* Told(QTreeWidgetItem* item) {
    for (int c = 0; c < item->columnCount(); ++c) item->setToolTip(c, item->text(c));
    return item;
}

void Row(QTreeWidgetItem* parent, const QString& name, const QString& value,
         const QString& predicted = QString()) {
    Told(new QTreeWidgetItem(parent, {name, value, predicted}));
}

}  // namespace

ImageDock::ImageDock(QWidget* parent)
    : QDockWidget(tr("Изображение"), parent), convention_(new QComboBox), tree_(new QTreeWidget) {
    setObjectName(QStringLiteral("objectImage"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    auto* label = new QLabel(tr("Правило знаков"), body);
    label->setBuddy(convention_);
    convention_->setObjectName(QStringLiteral("signConvention"));
    convention_->addItem(tr("школьное: 1/F = 1/d + 1/f"));
    convention_->addItem(tr("декартово: 1/s′ − 1/s = 1/f′"));
    const auto settings = OpenWindowSettings();
    convention_->setCurrentIndex(
        settings->value(kConventionKey).toString() == QLatin1String("cartesian") ? 1 : 0);
    layout->addWidget(label);
    layout->addWidget(convention_);
    layout->addWidget(tree_);
    tree_->setColumnCount(3);
    tree_->setHeaderLabels({tr("Величина"), tr("Значение"), tr("По формуле")});
    tree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setWidget(body);
    connect(convention_, &QComboBox::currentIndexChanged, this, [this](int index) {
        OpenWindowSettings()->setValue(
            kConventionKey, index == 1 ? QStringLiteral("cartesian") : QStringLiteral("school"));
        Read();
    });
    Fill();
}

void ImageDock::Attach(const InstrumentContext& context) {
    doc_ = &context.doc;
    launcher_ = &context.launcher;
    marksChanged_ = context.marksChanged;
    DockOnTheRight(context.window, *this,
                   [this] { return std::max(ColumnsWidth(*tree_, *tree_->header()), 420); });
    QAction* show = toggleViewAction();
    show->setText(WindowTexts::tr("Изображение"));
    context.viewMenu.addAction(show);
    extensions_ = context.viewMenu.addAction(WindowTexts::tr("Продолжения лучей"));
    extensions_->setObjectName(QStringLiteral("rayExtensions"));
    extensions_->setCheckable(true);
    connect(extensions_, &QAction::toggled, this, [this] { marksChanged_(); });
    construction_ = context.viewMenu.addAction(WindowTexts::tr("Построение изображения"));
    construction_->setObjectName(QStringLiteral("imageConstruction"));
    construction_->setCheckable(true);
    connect(construction_, &QAction::toggled, this, [this] { marksChanged_(); });
    // The images follow the scheme: read anew after every launch and whenever the rays went
    // because the scheme changed.
    connect(&context.launcher, &LaunchController::raysGone, this, [this] { Read(); });
    connect(&context.launcher, &LaunchController::raysTraced, this, [this] { Read(); });
    connect(show, &QAction::toggled, this, [this](bool open) {
        if (open)
            Read();
        else
            Forget();
    });
}

SignConvention ImageDock::Convention() const {
    return convention_->currentIndex() == 1 ? SignConvention::Cartesian : SignConvention::School;
}

void ImageDock::SetConvention(SignConvention convention) {
    convention_->setCurrentIndex(convention == SignConvention::Cartesian ? 1 : 0);
}

void ImageDock::Read() {
    if (!doc_ || !toggleViewAction()->isChecked()) return;
    // A launch on its thread reads the scheme: nothing else settles it meanwhile.
    if (launcher_->Tracing()) return;
    images_ = SchemeImages(doc_->Optics(), Convention());
    Fill();
    marksChanged_();
}

void ImageDock::Forget() {
    if (images_.empty()) return;
    images_.clear();
    Fill();
    if (marksChanged_) marksChanged_();
}

void ImageDock::Fill() {
    tree_->clear();
    if (images_.empty()) {
        Told(new QTreeWidgetItem(tree_, {tr("В схеме нет предмета"), QString(), QString()}));
        return;
    }
    const bool school = Convention() == SignConvention::School;
    for (const SchemeImage& s : images_) {
        const ObjectImage& i = s.image;
        auto* top = Told(new QTreeWidgetItem(
            tree_, {tr("Предмет, элемент %1").arg(s.component + 1), QString(), QString()}));
        top->setExpanded(true);
        if (i.outcome == ObjectImage::Outcome::NoOptics) {
            top->setText(1, tr("на оси предмета нет оптики"));
            continue;
        }
        Row(top, tr("Фокусное расстояние"), Length(i.focalLength));
        if (i.outcome == ObjectImage::Outcome::Parallel) {
            top->setText(1, tr("лучи выходят параллельно: изображения нет"));
            continue;
        }
        Row(top, school ? tr("Расстояние до предмета d") : tr("Расстояние до предмета s"),
            Length(i.measured.objectDistance), Length(i.predicted.objectDistance));
        Row(top, school ? tr("Расстояние до изображения f") : tr("Расстояние до изображения s′"),
            Length(i.measured.imageDistance), Length(i.predicted.imageDistance));
        Row(top, tr("Увеличение"), Ratio(i.measured.magnification),
            Ratio(i.predicted.magnification));
        // In either convention an image distance along the light beyond H' is a real image.
        const bool predictedReal = i.predicted.imageDistance > 0;
        Row(top, tr("Изображение"), i.real ? tr("действительное") : tr("мнимое"),
            predictedReal ? tr("действительное") : tr("мнимое"));
        Row(top, tr("Положение"), i.upright ? tr("прямое") : tr("перевёрнутое"),
            i.predicted.magnification > 0 ? tr("прямое") : tr("перевёрнутое"));
    }
}

void ImageDock::PaintMarks(QPainter& p, const CanvasMapping& map) const {
    const auto point = [&map](HReal x, HReal y) {
        return map.toPixel(QPointF(static_cast<double>(x), static_cast<double>(y)));
    };
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const bool extend =
        extensions_ && extensions_->isChecked() && launcher_->RaysShown() && !launcher_->Tracing();
    const SceneLight light(launcher_->Launched(), doc_->Root());
    for (const SchemeImage& s : images_) {
        const ObjectImage& i = s.image;
        if (i.outcome != ObjectImage::Outcome::Image) continue;
        const QPointF foot = point(i.footX, i.footY), tip = point(i.tipX, i.tipY);
        if (!std::isfinite(foot.x() + foot.y() + tip.x() + tip.y())) continue;
        const QColor ink(0, 0, 0);
        if (extend && !i.real) {
            // Each ray of the object extended back from where it left to the image's plane.
            const double ax = double(i.footX - i.leaveX), ay = double(i.footY - i.leaveY);
            p.setPen(QPen(QColor(110, 110, 110), 1, Qt::DashLine));
            const KeptBundle& kept = launcher_->LastBundle();
            for (std::size_t k = 0; k < kept.RayCount(); ++k) {
                const RayPath path = kept.Path(k);
                if (path.source >= light.SourceCount() ||
                    light.ComponentOf(path.source) != s.component || path.end != RayEnd::Free)
                    continue;
                const double lx = double(path.last.X), ly = double(path.last.Y);
                const double vx = double(path.last.V), vy = double(path.last.U);
                // Where the line back meets the plane through the image across the axis.
                const double along = vx * ax + vy * ay;
                if (along == 0) continue;
                const double t =
                    ((double(i.footX) - lx) * ax + (double(i.footY) - ly) * ay) / along;
                if (!(t < 0) || !std::isfinite(t)) continue;
                p.drawLine(point(lx, ly), point(lx + t * vx, ly + t * vy));
            }
        }
        if (construction_ && construction_->isChecked()) {
            if (const auto* object =
                    dynamic_cast<const TObjectSource*>(doc_->Root().Component(s.component))) {
                const QColor blue(0, 70, 160);
                for (const ConstructionLine& l : PrincipalRays(doc_->Root(), *object, i)) {
                    p.setPen(QPen(blue, 1.5, l.dashed ? Qt::DashLine : Qt::SolidLine));
                    p.drawLine(point(l.x1, l.y1), point(l.x2, l.y2));
                }
            }
        }
        p.setPen(QPen(ink, 2, i.real ? Qt::SolidLine : Qt::DashLine, Qt::RoundCap));
        p.drawLine(foot, tip);
        // Its head, 8 pixels back from the tip.
        const QPointF d = tip - foot;
        const double len = std::hypot(d.x(), d.y());
        if (len > 1) {
            const QPointF u = d / len, n(-u.y(), u.x());
            p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(tip, tip - 8 * u + 4 * n);
            p.drawLine(tip, tip - 8 * u - 4 * n);
        }
    }
    p.restore();
}
