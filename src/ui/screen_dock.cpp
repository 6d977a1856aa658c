// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/screen_dock.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "foundation/glass_table.h"
#include "scene/scene_document.h"
#include "scene/scene_root.h"
#include "ui/element_titles.h"
#include "ui/instrument_dock.h"
#include "ui/launch_controller.h"
#include "ui/window_texts.h"

namespace {

QString Length(const std::optional<HReal>& v) {
    if (!v || !std::isfinite(static_cast<double>(*v))) return QStringLiteral("—");
    const double shown =
        std::round(static_cast<double>(*v) * 100) == 0 ? 0.0 : static_cast<double>(*v);
    return QString::number(shown, 'f', 2);
}

QColor RayColor(int color) {
    const std::int32_t c = GetHColor(static_cast<std::int16_t>(color));
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The histogram of one screen: a bar for each part of its length, its colours stacked.
class ScreenHistogramView : public QWidget {
public:
    ScreenHistogramView(std::vector<std::array<int, 7>> counts, QWidget* parent)
        : QWidget(parent), counts_(std::move(counts)) {
        setMinimumSize(200, 90);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRectF area = QRectF(rect()).adjusted(4, 4, -4, -14);
        p.fillRect(rect(), palette().base());
        int highest = 1;
        for (const auto& bin : counts_) {
            int sum = 0;
            for (const int c : bin) sum += c;
            highest = std::max(highest, sum);
        }
        const double width = area.width() / std::max<std::size_t>(counts_.size(), 1);
        for (std::size_t b = 0; b < counts_.size(); ++b) {
            double top = area.bottom();
            for (int c = 0; c < 7; ++c) {
                const double h = area.height() * counts_[b][static_cast<std::size_t>(c)] / highest;
                if (h <= 0) continue;
                p.fillRect(QRectF(area.left() + b * width + 1, top - h, width - 2, h),
                           RayColor(c + 1));
                top -= h;
            }
        }
        // The axis, its ends and its centre, as the screen is marked on the canvas.
        p.setPen(palette().color(QPalette::Text));
        p.drawLine(QPointF(area.left(), area.bottom()), QPointF(area.right(), area.bottom()));
        for (const double x : {area.left(), area.center().x(), area.right()})
            p.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + 5));
    }

private:
    std::vector<std::array<int, 7>> counts_;
};

}  // namespace

ScreenDock::ScreenDock(QWidget* parent)
    : QDockWidget(tr("Экран"), parent), content_(new QWidget), rows_(new QVBoxLayout(content_)) {
    setObjectName(QStringLiteral("screens"));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content_);
    setWidget(scroll);
    Fill();
}

void ScreenDock::Attach(const InstrumentContext& context) {
    doc_ = &context.doc;
    launcher_ = &context.launcher;
    marksChanged_ = context.marksChanged;
    QAction* show = AttachInstrumentDock(
        context, *this, WindowTexts::tr("Экран"), [] { return 320; }, [this] { Forget(); });
    connect(&context.launcher, &LaunchController::raysTraced, this, [this] { ReadShown(); });
    connect(show, &QAction::toggled, this, [this](bool open) {
        if (open)
            ReadShown();
        else
            Forget();
        marksChanged_();
    });
}

void ScreenDock::ReadShown() {
    if (!toggleViewAction()->isChecked() || !launcher_->RaysShown() || launcher_->Tracing()) return;
    const KeptBundle& bundle = launcher_->LastBundle();
    const TLumoApp& scene = doc_->Root();
    ScreenTally tally(scene);
    for (std::size_t i = 0; i < bundle.RayCount(); ++i) tally.Take(bundle.Path(i));
    readout_ = tally.Result();
    centroids_.clear();
    for (const ScreenReading& s : readout_->screens) {
        if (!s.centroid) continue;
        HReal x = 0, y = 0;
        scene.Component(s.component)->GetRealCoord(0, *s.centroid, x, y);
        centroids_.emplace_back(static_cast<double>(x), static_cast<double>(y));
    }
    Fill();
    marksChanged_();
}

void ScreenDock::Forget() {
    if (!readout_) return;
    readout_.reset();
    centroids_.clear();
    Fill();
}

void ScreenDock::Fill() {
    while (QLayoutItem* item = rows_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto note = [this](const QString& text) {
        auto* label = new QLabel(text, content_);
        label->setWordWrap(true);
        rows_->addWidget(label);
    };
    if (!readout_) {
        note(tr("Запустите пучок лучей"));
    } else if (readout_->screens.empty()) {
        note(tr("В схеме нет экрана"));
    } else {
        const TLumoApp& scene = doc_->Root();
        for (const ScreenReading& s : readout_->screens) {
            auto* box =
                new QGroupBox(ElementTitle(*scene.Component(s.component), s.component), content_);
            auto* form = new QFormLayout(box);
            form->addRow(new ScreenHistogramView(ScreenHistogram(s, kBins), box));
            const auto value = [box](const QString& text, const char* name) {
                auto* label = new QLabel(text, box);
                label->setObjectName(QLatin1String(name));
                return label;
            };
            form->addRow(tr("Лучей"), value(QString::number(s.hits.size()), "count"));
            form->addRow(tr("Центр пятна"), value(Length(s.centroid), "centroid"));
            form->addRow(tr("Размер пятна (СКО)"), value(Length(s.rms), "rms"));
            rows_->addWidget(box);
        }
    }
    rows_->addStretch(1);
}

void ScreenDock::PaintMarks(QPainter& p, const CanvasMapping& map) const {
    if (centroids_.empty()) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A small diamond at each spot's centre, dark under light, seen on any background.
    for (const QPointF& c : centroids_) {
        const QPointF at = map.toPixel(c);
        if (!QRectF(map.canvas).adjusted(-8, -8, 8, 8).contains(at)) continue;
        const QPolygonF diamond(
            {at + QPointF(0, -6), at + QPointF(6, 0), at + QPointF(0, 6), at + QPointF(-6, 0)});
        p.setPen(QPen(QColor(0, 0, 0), 3));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(diamond);
        p.setPen(QPen(QColor(255, 255, 255), 1.2));
        p.drawPolygon(diamond);
    }
    p.restore();
}
