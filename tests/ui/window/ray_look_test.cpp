// SPDX-License-Identifier: GPL-3.0-or-later
// "Вид" → "Толщина лучей": 1 pixel (the specified look) at the start; a wider choice draws the
// rays that wide on the canvas and in a saved picture alike, only the rays, and is remembered.

#include <QtTest>
#include <optional>

#include "ui/picture_commands.h"
#include "ui/ray_look_menu.h"
#include "window_fixture.h"

using namespace lumo::test;

namespace {

// The rows of the column x that hold the red of the rays.
int RedRowsAt(const QImage& image, int x) {
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        if ((image.pixel(x, y) & 0xFFFFFF) == (RgbOfColor(1) & 0xFFFFFF)) ++rows;
    return rows;
}

}  // namespace

class RayLookTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        ResetProgramState();
        QVERIFY(dir_.emplace().isValid());
        win_ = OpenWindow();
        QVERIFY(win_);
    }
    void cleanup() {
        win_.reset();
        dir_.reset();
        ResetProgramState();
    }

    void onePixelAtTheStart();
    void raysAsWideAsChosen_data();
    void raysAsWideAsChosen();
    void theWidthSurvivesARestart();

private:
    std::optional<QTemporaryDir> dir_;
    std::unique_ptr<TWin> win_;
};

void RayLookTest::onePixelAtTheStart() {
    QVERIFY(win_->RayLook().WidthItem(1)->isChecked());
    QCOMPARE(RayWidth(), 1);
    RP = Ladder(1, 0);
    Launch(*win_);
    QCOMPARE(RedRowsAt(win_->Canvas().Image(), 500), 1);
}

void RayLookTest::raysAsWideAsChosen_data() {
    QTest::addColumn<int>("pixels");
    for (int pixels = 1; pixels <= kRayWidthMost; ++pixels)
        QTest::addRow("%d pixels", pixels) << pixels;
}

// The kept rays are drawn again at the width chosen; a new launch draws them so; the elements
// keep their lines; a saved picture holds the same pixels as the canvas.
void RayLookTest::raysAsWideAsChosen() {
    QFETCH(int, pixels);
    AddPlate(win_->Scene(), PCoord{600, 20, 0});
    TakeAsSaved(*win_);
    RP = Ladder(1, 0);
    Launch(*win_);
    const QImage thin = win_->Canvas().Image();
    const int elementPixels = CountPixels(thin, qRgb(0, 0, 0));
    win_->RayLook().WidthItem(pixels)->trigger();
    QCOMPARE(RayWidth(), pixels);
    QCOMPARE(RedRowsAt(win_->Canvas().Image(), 300), pixels);
    Launch(*win_);
    const QImage wide = win_->Canvas().Image();
    QCOMPARE(RedRowsAt(wide, 300), pixels);
    QVERIFY(CountPixels(wide, qRgb(0, 0, 0)) >= elementPixels - 2 * pixels * 60);
    QCOMPARE(wide == thin, pixels == 1);

    const QString path = dir_->filePath(QStringLiteral("wide.png"));
    std::string error;
    QVERIFY(win_->Pictures().WriteCanvasPicture(path, PictureFormat::Png, error));
    const QImage picture(path);
    QCOMPARE(picture.convertToFormat(QImage::Format_RGB32),
             wide.convertToFormat(QImage::Format_RGB32));
}

void RayLookTest::theWidthSurvivesARestart() {
    win_->RayLook().WidthItem(3)->trigger();
    win_.reset();
    SetRayWidth(1);
    win_ = OpenWindow();
    QVERIFY(win_);
    QVERIFY(win_->RayLook().WidthItem(3)->isChecked());
    QCOMPARE(RayWidth(), 3);
}

QTEST_MAIN(RayLookTest)
#include "ray_look_test.moc"
