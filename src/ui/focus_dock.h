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

#include "trace/focus_analysis.h"

class QPainter;
class QTreeWidget;
class TWin;

class FocusDock : public QDockWidget {
    Q_DECLARE_TR_FUNCTIONS(FocusDock)

public:
    explicit FocusDock(TWin& win);

    // The window's last bundle, launched as `launched`, is read out.
    void Read(const PRayParm& launched);
    // Nothing is read out (the rays went from the canvas).
    void Forget();
    const std::optional<BundleFocus>& Readout() const { return readout_; }

    QTreeWidget& Tree() const { return *tree_; }

    // The foci marked over the canvas; `toPixel` turns a scene point into canvas pixels.
    void PaintMarks(QPainter& p, QRect canvas,
                    const std::function<QPointF(QPointF)>& toPixel) const;

private:
    void Fill();

    TWin& win_;
    QTreeWidget* tree_;
    std::optional<BundleFocus> readout_;
};
