// SPDX-License-Identifier: GPL-3.0-or-later
// "Вид" → "Толщина лучей", "Спектральные цвета" and "Лучи до края": the first look at the
// start; a wider choice draws the rays that wide, and rays to the edge run on to it, on the canvas
// and in a saved picture alike, only the rays; the choices are remembered.

#include <QtTest>
#include <cmath>
#include <optional>

#include "foundation/glass_table.h"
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
    void raysRunToTheEdge_data();
    void raysRunToTheEdge();
    void spectralColours();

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

void RayLookTest::raysRunToTheEdge_data() {
    QTest::addColumn<int>("zoomSteps");
    QTest::newRow("at 1:1") << 0;
    QTest::newRow("zoomed out") << -6;
}

// A ray that meets nothing ends 640 units on, as at first; with "Лучи до края" it runs to the
// canvas's edge, on the canvas and in a picture, at any zoom; off again, the first pixels.
void RayLookTest::raysRunToTheEdge() {
    QFETCH(int, zoomSteps);
    QVERIFY(!win_->RayLook().ToEdgeItem()->isChecked());
    win_->View().ZoomStep(zoomSteps);
    RP = Ladder(1, 0);
    Launch(*win_);
    const QImage plain = win_->Canvas().Image();
    const int last = plain.width() - 1;
    const auto redInColumn = [](const QImage& image, int x) { return RedRowsAt(image, x) > 0; };
    QVERIFY(!redInColumn(plain, last));
    win_->RayLook().ToEdgeItem()->trigger();
    QVERIFY(redInColumn(win_->Canvas().Image(), last));
    Launch(*win_);
    const QImage toEdge = win_->Canvas().Image();
    QVERIFY(redInColumn(toEdge, last));
    QCOMPARE(RedRowsAt(toEdge, last), 1);
    const QString path = dir_->filePath(QStringLiteral("edge.png"));
    std::string error;
    QVERIFY(win_->Pictures().WriteCanvasPicture(path, PictureFormat::Png, error));
    QVERIFY(redInColumn(QImage(path), last));
    // The kept path keeps its usual end.
    const RayPath kept = win_->Launcher().LastBundle().Path(0);
    QVERIFY(std::abs(static_cast<double>(kept.last.V)) <= 640.0);
    win_->RayLook().ToEdgeItem()->trigger();
    QCOMPARE(win_->Canvas().Image(), plain);
}

// The seven colours of their wavelengths, from a red through orange, yellow, green and light
// blue to violet, each another than the table's where the table has no such colour; the
// canvas and a picture show them; off again, the first pixels.
void RayLookTest::spectralColours() {
    QVERIFY(!win_->RayLook().SpectralItem()->isChecked());
    for (int c = 1; c <= 7; ++c) QCOMPARE(DrawnColor(c), GetHColor(c));
    const auto rgb = [](int c) {
        const std::int32_t v = DrawnColor(c);
        return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
    };
    RP = Ladder(1, 0);
    RP.ColMas[1] = 0;
    RP.ColMas[2] = 1;
    Launch(*win_);
    const QImage plain = win_->Canvas().Image();
    QVERIFY(CountPixels(plain, RgbOfColor(2)) > 100);
    win_->RayLook().SpectralItem()->trigger();
    QVERIFY(SpectralColors());
    // Hues running from red to violet, orange and yellow among them, none twice.
    int previousHue = -1;
    for (int c = 1; c <= 7; ++c) {
        const int hue = rgb(c).hsvHue();
        QVERIFY2(hue > previousHue, qPrintable(QString::number(c)));
        previousHue = hue;
    }
    QVERIFY(rgb(2).hsvHue() >= 20 && rgb(2).hsvHue() <= 45);    // orange
    QVERIFY(rgb(3).hsvHue() >= 46 && rgb(3).hsvHue() <= 65);    // yellow
    QVERIFY(rgb(5).hsvHue() >= 170 && rgb(5).hsvHue() <= 200);  // light blue
    const QImage spectral = win_->Canvas().Image();
    QCOMPARE(CountPixels(spectral, RgbOfColor(2)), 0);
    QCOMPARE(CountPixels(spectral, rgb(2).rgb()), CountPixels(plain, RgbOfColor(2)));
    const QString path = dir_->filePath(QStringLiteral("spectral.png"));
    std::string error;
    QVERIFY(win_->Pictures().WriteCanvasPicture(path, PictureFormat::Png, error));
    QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32),
             spectral.convertToFormat(QImage::Format_RGB32));
    win_->RayLook().SpectralItem()->trigger();
    QCOMPARE(win_->Canvas().Image(), plain);
}

QTEST_MAIN(RayLookTest)
#include "ray_look_test.moc"
