// SPDX-License-Identifier: GPL-3.0-or-later
// A picture painted onto a painter the caller holds (a printed page): the very picture the
// PNG holds where the place is the picture's own size, and the same drawing scaled elsewhere.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "render/picture_writer.h"
#include "render/scene_renderer.h"
#include "scene/lens.h"
#include "scene/scene_light.h"
#include "scene/scene_root.h"
#include "trace/ray_bundle.h"

namespace {

const QSize kSize(400, 300);

class PainterRelayTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_.Insert(std::make_unique<TLens>(&root_, PLensBuf{200, -150, 70, 200, 2, 1, 1},
                                             PCoord{200, 150, 0}));
        rp_ = StartRayParm();
        rp_.KolvoRays = 20;
        rp_.StepY = 8;
        rp_.XBegRay = 10;
        rp_.YBegRay = 70;
        rp_.AlRay = 0;
        for (int c = 1; c <= 7; ++c) rp_.ColMas[c] = 1;
    }

    PicturePaint Paint() {
        return [this](PictureSurface& surface) {
            const SceneLight light(rp_, root_);
            SceneRenderer(root_, surface, view_).Launch(light, nullptr, 1);
        };
    }

    QImage Png() {
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        std::string error;
        EXPECT_TRUE(WritePicture(PictureFormat::Png, kSize, view_, Paint(), png, error)) << error;
        return QImage::fromData(png.data(), "PNG").convertToFormat(QImage::Format_RGB32);
    }

    TLumoApp root_{nullptr};
    PRayParm rp_;
    ViewTransform view_;
};

struct PlaceCase {
    const char* name;
    QSize page;
    QRectF place;
};

class PainterRelayPlace : public PainterRelayTest,
                          public ::testing::WithParamInterface<PlaceCase> {};

// Wherever the picture is placed, its ink is where the PNG has it, scaled into the place, in
// the same colours; nothing is drawn outside the place; and the caller's painter comes back as
// it was given.
TEST_P(PainterRelayPlace, DrawsThePngsInkInItsPlace) {
    const PlaceCase& c = GetParam();
    const QImage png = Png();
    QImage page(c.page, QImage::Format_RGB32);
    page.fill(Qt::gray);
    {
        QPainter painter(&page);
        painter.setPen(Qt::green);
        PaintPictureOn(painter, c.place, kSize, view_, Paint());
        EXPECT_EQ(painter.pen().color(), QColor(Qt::green));
        EXPECT_TRUE(painter.transform().isIdentity());
    }
    const double scale = c.place.width() / kSize.width();
    const int reach = static_cast<int>(std::ceil(scale)) + 1;
    int ink = 0, missed = 0;
    for (int y = 0; y < kSize.height(); ++y)
        for (int x = 0; x < kSize.width(); ++x) {
            const QRgb p = png.pixel(x, y);
            if (p == qRgb(255, 255, 255)) continue;
            ++ink;
            const QPoint at = (c.place.topLeft() + QPointF(x, y) * scale).toPoint();
            bool found = false;
            for (int dy = -reach; dy <= reach && !found; ++dy)
                for (int dx = -reach; dx <= reach && !found; ++dx) {
                    const QPoint q = at + QPoint(dx, dy);
                    found = page.rect().contains(q) && page.pixel(q) == p;
                }
            missed += !found;
        }
    EXPECT_GT(ink, 2000);
    // Where lines of several colours cross, the one on top may differ by a pixel.
    EXPECT_LT(missed, ink / 20) << missed << " of " << ink;
    const QRect inside = c.place.toAlignedRect();
    for (const QPoint corner : {QPoint(0, 0), QPoint(c.page.width() - 1, c.page.height() - 1)})
        if (!inside.contains(corner)) {
            EXPECT_EQ(page.pixel(corner), QColor(Qt::gray).rgb());
        }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PainterRelayPlace,
    ::testing::Values(PlaceCase{"OwnSize", kSize, QRectF(QPointF(0, 0), kSize)},
                      PlaceCase{"TwiceBesideAMargin", QSize(900, 700), QRectF(50, 40, 800, 600)},
                      PlaceCase{"OneAndAHalfInTheMiddle", QSize(800, 600),
                                QRectF(100, 75, 600, 450)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
