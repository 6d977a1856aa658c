// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Экран": a dock beside the canvas with what each screen of the scheme caught of the last
// bundle the canvas shows: a histogram of the landing positions along the screen, coloured by
// the rays' colours, the count, the centroid and the RMS spot size; a mark stands over the
// canvas at each spot's centroid. It reads the kept paths of the launch through the core's
// readout (trace/screen_readout.h); nothing is traced again. Hidden until asked for in "Вид".

#include <QCoreApplication>
#include <QDockWidget>
#include <QPointF>
#include <functional>
#include <optional>
#include <vector>

#include "trace/screen_readout.h"
#include "ui/instrument.h"

class QVBoxLayout;
class QWidget;
class LaunchController;
class SceneDocument;

class ScreenDock : public QDockWidget, public Instrument {
    Q_DECLARE_TR_FUNCTIONS(ScreenDock)

public:
    explicit ScreenDock(QWidget* parent = nullptr);

    // Its item "Экран" in "Вид"; it reads the screens when a launch ends or it opens.
    void Attach(const InstrumentContext& context) override;
    bool Marks() const override { return !centroids_.empty(); }
    void PaintMarks(QPainter& p, const CanvasMapping& map) const override;

    // The last launch's rays are read when the dock is open and they are on the canvas.
    void ReadShown();
    // Nothing is read out (the rays went from the canvas).
    void Forget();
    const std::optional<ScreenReadout>& Readout() const { return readout_; }

    // The histogram's parts along a screen.
    static constexpr int kBins = 20;

private:
    void Fill();

    const SceneDocument* doc_ = nullptr;
    const LaunchController* launcher_ = nullptr;
    std::function<void()> marksChanged_;
    QWidget* content_;
    QVBoxLayout* rows_;
    std::optional<ScreenReadout> readout_;
    std::vector<QPointF> centroids_;  // in scene coordinates, one for each screen with a spot
};
