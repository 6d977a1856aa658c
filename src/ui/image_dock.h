// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Изображение": a dock beside the canvas with the image of each object of the scheme (its
// object and image distances, the focal length, the magnification, real or virtual, upright or
// inverted, and beside each what the thin-lens formula predicts), in the sign convention
// chosen in it ("Правило знаков", remembered). The image arrows stand over the canvas, solid
// for a real image, dashed for a virtual one; with "Вид → Продолжения лучей" the object's rays
// of the last launch are extended back to a virtual image, dashed, and with "Вид → Построение
// изображения" the three principal rays of an ideal lens or mirror are drawn. The core works the
// images out; the dock only shows them. Hidden until asked for in the menu "Вид".

#include <QCoreApplication>
#include <QDockWidget>
#include <functional>
#include <vector>

#include "trace/object_image.h"
#include "ui/instrument.h"

class QAction;
class QComboBox;
class QTreeWidget;
class LaunchController;
class SceneDocument;

class ImageDock : public QDockWidget, public Instrument {
    Q_DECLARE_TR_FUNCTIONS(ImageDock)

public:
    explicit ImageDock(QWidget* parent = nullptr);

    void Attach(const InstrumentContext& context) override;
    bool Marks() const override { return !images_.empty(); }
    void PaintMarks(QPainter& p, const CanvasMapping& map) const override;

    // The images of the scheme as it stands, when the dock is open and no launch runs.
    void Read();
    SignConvention Convention() const;
    void SetConvention(SignConvention convention);
    const std::vector<SchemeImage>& Images() const { return images_; }
    QTreeWidget& Tree() const { return *tree_; }

private:
    void Fill();
    void Forget();

    SceneDocument* doc_ = nullptr;
    const LaunchController* launcher_ = nullptr;
    std::function<void()> marksChanged_;
    QComboBox* convention_;
    QTreeWidget* tree_;
    QAction* extensions_ = nullptr;
    QAction* construction_ = nullptr;
    std::vector<SchemeImage> images_;
};
