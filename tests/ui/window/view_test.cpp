// SPDX-License-Identifier: GPL-3.0-or-later
// The view driven as a user drives it: the wheel about the cursor, panning with the middle
// button and with Space and the left one, the menu "Вид", and picking, dragging and launching
// at any zoom. The view never touches the scene, and back at 1:1 every pixel is as before.

#include <QMenu>
#include <QWheelEvent>
#include <QtTest>
#include <cmath>

#include "scene/scene_load.h"
#include "ui/view_grid.h"
#include "window_fixture.h"

using namespace lumo::test;

namespace {

QPointF ScenePoint(TWin& win, QPoint pixel) {
    HReal x, y;
    win.Canvas().View().ToScene(pixel.x(), pixel.y(), x, y);
    return QPointF(static_cast<double>(x), static_cast<double>(y));
}

QPoint PixelOf(TWin& win, HReal x, HReal y) {
    HReal px, py;
    win.Canvas().View().ToPixels(x, y, px, py);
    return QPoint(static_cast<int>(std::lround(static_cast<double>(px))),
                  static_cast<int>(std::lround(static_cast<double>(py))));
}

bool NearlyEqual(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

// The corners of the start-value plate: (0, 0) to (200, 50) in its own frame.
constexpr HReal kPlateW = 200, kPlateH = 50;

}  // namespace

class ViewTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        ResetProgramState();
        win_ = OpenWindow();
        QVERIFY(win_);
    }
    void cleanup() {
        win_.reset();
        ResetProgramState();
    }

    void wheelZoomsAboutTheCursor_data();
    void wheelZoomsAboutTheCursor();
    void panGestures_data();
    void panGestures();
    void dragAndPickAtAnyZoom_data();
    void dragAndPickAtAnyZoom();
    void rayLaunchedInSceneCoordinates();
    void backAtOneEveryPixelAsBefore();
    void showAllReachesAFarElement();
    void showAllOfNothingOrOfTheEdgeOfTheReals_data();
    void showAllOfNothingOrOfTheEdgeOfTheReals();
    void noViewChangeDuringADrag();
    void gridIsFaintAndOnlyWhenAsked();
    void gridStep_data();
    void gridStep();

private:
    std::unique_ptr<TWin> win_;
};

void ViewTest::wheelZoomsAboutTheCursor_data() {
    QTest::addColumn<int>("notches");
    QTest::addColumn<QPoint>("cursor");
    QTest::newRow("one in, middle") << 1 << QPoint(500, 300);
    QTest::newRow("three in, corner") << 3 << QPoint(2, 3);
    QTest::newRow("two out") << -2 << QPoint(700, 100);
    QTest::newRow("far beyond the limit in") << 400 << QPoint(321, 123);
    QTest::newRow("far beyond the limit out") << -400 << QPoint(321, 123);
}

void ViewTest::wheelZoomsAboutTheCursor() {
    QFETCH(int, notches);
    QFETCH(QPoint, cursor);
    QWidget* canvas = &win_->Canvas();
    const QPointF before = ScenePoint(*win_, cursor);
    TurnWheel(canvas, cursor, notches);
    const ViewTransform& view = win_->Canvas().View();
    const double expected = std::clamp(std::exp2(notches / 4.0), double(ViewTransform::kMinZoom),
                                       double(ViewTransform::kMaxZoom));
    QVERIFY(NearlyEqual(double(view.Zoom()), expected, 1e-12 * expected));
    const QPointF after = ScenePoint(*win_, cursor);
    // The pan is whole pixels: the point under the cursor stays within half a pixel.
    const double halfPixel = 0.5 / double(view.Zoom()) + 1e-9;
    QVERIFY(NearlyEqual(after.x(), before.x(), halfPixel));
    QVERIFY(NearlyEqual(after.y(), before.y(), halfPixel));
    // Turned back, the view is at 1:1 again, to the bit.
    TurnWheel(canvas, cursor, -notches);
    if (std::abs(notches) < 100) QCOMPARE(double(view.Zoom()), 1.0);
}

void ViewTest::panGestures_data() {
    QTest::addColumn<bool>("withSpace");
    QTest::newRow("middle button") << false;
    QTest::newRow("space and left button") << true;
}

// A pan moves the picture with the mouse and leaves the scene, the history and the save
// state as they were; the press picks nothing, even over an element.
void ViewTest::panGestures() {
    QFETCH(bool, withSpace);
    AddPlate(win_->Scene(), PCoord{100, 100, 0});
    TakeAsSaved(*win_);
    win_->ReDrawMenu();
    const QByteArray scene = SceneBytes(win_->Scene());
    QWidget* canvas = &win_->Canvas();
    canvas->setFocus();
    const QPoint from(120, 120), to(220, 80);  // the press is inside the plate
    const Qt::MouseButton button = withSpace ? Qt::LeftButton : Qt::MiddleButton;
    if (withSpace) QTest::keyPress(canvas, Qt::Key_Space);
    QTest::mousePress(canvas, button, {}, from);
    QTest::mouseMove(canvas, (from + to) / 2);
    QTest::mouseMove(canvas, to);
    QTest::mouseRelease(canvas, button, {}, to);
    if (withSpace) QTest::keyRelease(canvas, Qt::Key_Space);
    QCOMPARE(double(win_->Canvas().View().PanX()), 100.0);
    QCOMPARE(double(win_->Canvas().View().PanY()), -40.0);
    QCOMPARE(SceneBytes(win_->Scene()), scene);
    QVERIFY(FlagSave);
    QCOMPARE(win_->History().Stack().count(), 0);
    QVERIFY(!win_->Drag().DragInProgress());
    // The plate is drawn where the pan took it: its left side at x 100 + 100.
    const QImage& image = win_->Canvas().Image();
    QCOMPARE(image.pixel(200, 80) & 0xFFFFFF, RgbOfColor(col_Elem) & 0xFFFFFF);
    QVERIFY((image.pixel(100, 80) & 0xFFFFFF) != (RgbOfColor(col_Elem) & 0xFFFFFF));
    // Without Space the left button means what it always does again: it picks the plate.
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(250, 90));
    QVERIFY(win_->Drag().DragInProgress());
    QCOMPARE(win_->Drag().DragKind(), ElementDragTool::PRegim::MouseMove);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(260, 100));
}

void ViewTest::dragAndPickAtAnyZoom_data() {
    QTest::addColumn<int>("notches");
    QTest::addColumn<QPoint>("pan");
    QTest::newRow("1:1") << 0 << QPoint(0, 0);
    QTest::newRow("zoomed in, panned") << 5 << QPoint(-130, 40);
    QTest::newRow("zoomed out") << -6 << QPoint(300, 200);
}

// At any view the press picks the element under the pixel, the element follows the mouse by
// the scene distance the pixels stand for, and a right click turns it.
void ViewTest::dragAndPickAtAnyZoom() {
    QFETCH(int, notches);
    QFETCH(QPoint, pan);
    const PCoord at{300, 200, 0};
    AddPlate(win_->Scene(), at);
    QWidget* canvas = &win_->Canvas();
    TurnWheel(canvas, QPoint(400, 300), notches);
    ViewTransform view = win_->Canvas().View();
    view.PanBy(pan.x(), pan.y());
    win_->Canvas().SetView(view);
    const QPoint press = PixelOf(*win_, at.X + kPlateW / 2, at.Y + kPlateH / 2);
    const QPointF pressScene = ScenePoint(*win_, press);
    const QPoint release = press + QPoint(37, -23);
    const QPointF releaseScene = ScenePoint(*win_, release);
    QTest::mousePress(canvas, Qt::LeftButton, {}, press);
    QCOMPARE(win_->Drag().DragKind(), ElementDragTool::PRegim::MouseMove);
    QTest::mouseMove(canvas, press + QPoint(10, 5));
    QTest::mousePress(canvas, Qt::RightButton, {}, press + QPoint(10, 5));
    QTest::mouseRelease(canvas, Qt::RightButton, {}, press + QPoint(10, 5));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, release);
    const PCoord moved = win_->Scene().Component(0)->Coord;
    const double tolerance = 1e-9 * (1 + std::fabs(pressScene.x()));
    QVERIFY(
        NearlyEqual(double(moved.X), double(at.X) + releaseScene.x() - pressScene.x(), tolerance));
    QVERIFY(
        NearlyEqual(double(moved.Y), double(at.Y) + releaseScene.y() - pressScene.y(), tolerance));
    QCOMPARE(double(moved.A), 15.0);
    // A press beside the element, in pixels that cover no scene point of it, picks nothing.
    const QPoint beside = PixelOf(*win_, moved.X - 40, moved.Y - 40);
    QTest::mousePress(canvas, Qt::LeftButton, {}, beside);
    QCOMPARE(win_->Drag().DragKind(), ElementDragTool::PRegim::Ray);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, beside);
}

// The ray drag sets the bundle's start to the scene point of the press and its angle to the
// direction in the scene.
void ViewTest::rayLaunchedInSceneCoordinates() {
    QWidget* canvas = &win_->Canvas();
    TurnWheel(canvas, QPoint(100, 100), 4);  // zoom 2 about (100, 100): pan -100, -100
    const QPoint from(300, 200), to(300, 400);
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    QTest::mouseMove(canvas, to);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
    QCOMPARE(double(RP.XBegRay), 200.0);
    QCOMPARE(double(RP.YBegRay), 150.0);
    QCOMPARE(double(RP.AlRay), 90.0);
}

// Zoomed, panned, gridded and back at 1:1: the canvas is what it was, pixel for pixel, rays
// of a launch included.
void ViewTest::backAtOneEveryPixelAsBefore() {
    AddLens(win_->Scene(), PCoord{400, 300, 0});
    AddPlate(win_->Scene(), PCoord{150, 200, 20});
    AddMirror(win_->Scene(), PCoord{700, 350, 0});
    RP.XBegRay = 20, RP.YBegRay = 310, RP.AlRay = 0;
    Launch(*win_);
    const QImage traced = win_->Canvas().Image().copy();
    Trigger(*win_, cm_Red);
    const QImage drawn = win_->Canvas().Image().copy();
    win_->View().ZoomStep(3);
    QVERIFY(win_->Canvas().Image() != drawn);
    QTest::mousePress(&win_->Canvas(), Qt::MiddleButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&win_->Canvas(), Qt::MiddleButton, {}, QPoint(60, 90));
    ViewItem(*win_, QStringLiteral("Сетка"))->trigger();
    ViewItem(*win_, QStringLiteral("Сетка"))->trigger();
    ViewItem(*win_, QStringLiteral("Масштаб 1:1"))->trigger();
    QVERIFY(win_->Canvas().View().Identity());
    QCOMPARE(win_->Canvas().Image(), drawn);
    Launch(*win_);
    QCOMPARE(win_->Canvas().Image(), traced);
    QTRY_VERIFY(ScreenShowsCanvas(*win_));
}

// An element typed at X = 10,000 is off the canvas; "Показать всё" brings it and the others
// into sight, and a press on it there picks it.
void ViewTest::showAllReachesAFarElement() {
    AddPlate(win_->Scene(), PCoord{100, 100, 0});
    AddPlate(win_->Scene(), PCoord{10000, 300, 0});
    ViewItem(*win_, QStringLiteral("Показать всё"))->trigger();
    const QRect canvas = win_->Canvas().rect();
    for (const PCoord& c : {PCoord{100, 100, 0}, PCoord{10000 + kPlateW, 300 + kPlateH, 0}})
        QVERIFY(canvas.contains(PixelOf(*win_, c.X, c.Y)));
    QPoint far = PixelOf(*win_, 10000 + kPlateW / 2, 300 + kPlateH / 2);
    // At this zoom the plate is a few pixels wide: press on its middle.
    int picked = -1;
    const QPointF scene = ScenePoint(*win_, far);
    QVERIFY(win_->Scene().MouseInt(scene.x(), scene.y(), picked));
    QCOMPARE(picked, 0);
    QTest::mousePress(&win_->Canvas(), Qt::LeftButton, {}, far);
    QCOMPARE(win_->Drag().DragKind(), ElementDragTool::PRegim::MouseMove);
    // Dragged back to the other plate's neighbourhood.
    const QPoint home = PixelOf(*win_, 300, 100);
    QTest::mouseMove(&win_->Canvas(), home);
    QTest::mouseRelease(&win_->Canvas(), Qt::LeftButton, {}, home + QPoint(1, 1));
    QVERIFY(win_->Scene().Component(0)->Coord.X < 1000);
}

void ViewTest::showAllOfNothingOrOfTheEdgeOfTheReals_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("element");
    QTest::newRow("empty scene") << 0.0 << false;
    QTest::newRow("element at 1e300") << 1e300 << true;
    QTest::newRow("element at -1e12") << -1e12 << true;
}

// Nothing, or something far beyond any screen: the view stays finite, the drawing works, and
// 1:1 brings back the start view.
void ViewTest::showAllOfNothingOrOfTheEdgeOfTheReals() {
    QFETCH(double, x);
    QFETCH(bool, element);
    if (element) AddPlate(win_->Scene(), PCoord{x, 0, 0});
    win_->View().ZoomStep(2);
    win_->View().ShowAll();
    const ViewTransform& v = win_->Canvas().View();
    QVERIFY(std::isfinite(double(v.Zoom())) && std::isfinite(double(v.PanX())) &&
            std::isfinite(double(v.PanY())));
    if (!element) QVERIFY(v.Identity());
    win_->View().ZoomStep(-5);
    win_->ReDrawMenu();
    win_->View().ZoomOne();
    QVERIFY(v.Identity());
    QCOMPARE(win_->Scene().GetCount(), element ? 1 : 0);
}

// While the left button drags an element or a ray, the wheel, the zoom commands and a
// middle-button pan leave the view alone.
void ViewTest::noViewChangeDuringADrag() {
    AddPlate(win_->Scene(), PCoord{100, 100, 0});
    QWidget* canvas = &win_->Canvas();
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(120, 120));
    QVERIFY(win_->Drag().DragInProgress());
    TurnWheel(canvas, QPoint(120, 120), 3, Qt::LeftButton);
    win_->View().ZoomStep(2);
    win_->View().ShowAll();
    QTest::mousePress(canvas, Qt::MiddleButton, Qt::NoModifier, QPoint(130, 150));
    QTest::mouseMove(canvas, QPoint(200, 200));
    QVERIFY(win_->Canvas().View().Identity());
    QTest::mouseRelease(canvas, Qt::MiddleButton, {}, QPoint(200, 200));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(205, 207));
    QVERIFY(win_->Canvas().View().Identity());
    QCOMPARE(double(win_->Scene().Component(0)->Coord.X), 185.0);
}

// The grid is drawn only while "Сетка" is checked, in colours of its own, under the scene,
// and changes nothing of the scene.
void ViewTest::gridIsFaintAndOnlyWhenAsked() {
    AddPlate(win_->Scene(), PCoord{100, 100, 0});
    TakeAsSaved(*win_);
    win_->ReDrawMenu();
    QCOMPARE(CountForeignPixels(win_->Canvas().Image()), 0);
    QAction* grid = ViewItem(*win_, QStringLiteral("Сетка"));
    QVERIFY(grid && grid->isCheckable() && !grid->isChecked());
    grid->trigger();
    QVERIFY(win_->View().GridShown());
    const QImage& image = win_->Canvas().Image();
    QVERIFY(CountForeignPixels(image) > 1000);
    // The plate's side lies over the grid: the scene is drawn last.
    QCOMPARE(image.pixel(100, 150) & 0xFFFFFF, RgbOfColor(col_Elem) & 0xFFFFFF);
    // A line every 50 units at 1:1, one pixel wide, faint.
    const QRgb line = image.pixel(450, 5), between = image.pixel(475, 5);
    QVERIFY(line != between);
    QVERIFY(qGray(line) > 200);
    QVERIFY(FlagSave);
    grid->trigger();
    QCOMPARE(CountForeignPixels(win_->Canvas().Image()), 0);
}

void ViewTest::gridStep_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("text");
    QTest::newRow("1:1") << 1.0 << "Шаг сетки: 50";
    QTest::newRow("twice") << 2.0 << "Шаг сетки: 20";
    QTest::newRow("half") << 0.5 << "Шаг сетки: 100";
    QTest::newRow("largest zoom") << double(ViewTransform::kMaxZoom) << "Шаг сетки: 0.2";
    QTest::newRow("smallest zoom") << double(ViewTransform::kMinZoom) << "Шаг сетки: 50000000";
}

void ViewTest::gridStep() {
    QFETCH(double, zoom);
    QFETCH(QString, text);
    const HReal step = GridStep(zoom);
    QCOMPARE(GridStepText(step), text);
    QVERIFY(step * zoom >= 40 && step * zoom < 100);
}

QTEST_MAIN(ViewTest)
#include "view_test.moc"
