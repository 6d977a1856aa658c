// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Фокус пучка": a dock beside the canvas with the focus readout of the last bundle whose rays
// the canvas shows, colour by colour (the paraxial focus, the longitudinal spherical
// aberration, the principal plane and the focal length of a parallel bundle) and the
// chromatic difference between colours; small marks stand over the canvas at the foci. It
// reads the kept paths of the launch; nothing is traced again. Hidden until asked for in the
// menu "Вид".

#include <QCoreApplication>
#include <QDockWidget>
#include <QPointF>
#include <QRect>
#include <functional>
#include <optional>
#include <vector>

#include "trace/focus_analysis.h"
#include "trace/source_focus.h"
#include "ui/instrument.h"

class QLabel;
class QPainter;
class QTreeWidget;
class QTreeWidgetItem;
class LaunchController;
class SceneDocument;

class FocusDock : public QDockWidget, public Instrument {
    Q_DECLARE_TR_FUNCTIONS(FocusDock)

public:
    explicit FocusDock(QWidget* parent = nullptr);

    // Its item "Фокус пучка" in "Вид"; it reads the rays out when a launch ends or it opens.
    void Attach(const InstrumentContext& context) override;
    bool Marks() const override { return readout_.has_value(); }
    void PaintMarks(QPainter& p, const CanvasMapping& map) const override;

    // The last launch's rays are read out when the dock is open and they are on the canvas.
    void ReadShown();
    // The last launch's bundle, launched as `launched`, is read out.
    void Read(const PRayParm& launched);
    // Nothing is read out (the rays went from the canvas).
    void Forget();
    const std::optional<BundleFocus>& Readout() const { return readout_; }

    QTreeWidget& Tree() const { return *tree_; }
    // Where the distances of the readout are measured from.
    QLabel& Origin() const { return *origin_; }

private:
    void Fill();
    void FillColors(QTreeWidgetItem* parent, const BundleFocus& readout);
    int ContentWidth() const;

    const SceneDocument* doc_ = nullptr;
    const LaunchController* launcher_ = nullptr;
    std::function<void()> marksChanged_;
    QTreeWidget* tree_;
    QLabel* origin_;
    std::optional<BundleFocus> readout_;  // the bundle's
    std::vector<SourceFocus> sources_;    // each source's of the scheme, when it has any
};
