// SPDX-License-Identifier: GPL-3.0-or-later
// "Вид" → "Линейка" driven with real mouse events: a left drag measures the length and the
// direction (as GetAngle counts) in scene coordinates at any zoom, a second drag from the
// same start gives the angle between the two, and while the ruler is on a drag neither moves
// an element nor launches the bundle. Unchecked, the left button means what it always did.

#include <QMenu>
#include <QStatusBar>
#include <QUndoStack>
#include <QtTest>
#include <cmath>

#include "foundation/geometry.h"
#include "ui/status_line.h"
#include "window_fixture.h"

using namespace lumo::test;

namespace {

QAction* RulerItem(TWin& win) {
    for (QAction* a : win.ViewMenu()->actions())
        if (a->text() == QStringLiteral("Линейка")) return a;
    return nullptr;
}

void Drag(QWidget* canvas, QPoint from, QPoint to) {
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    // Through the middle, as a hand moves.
    QTest::mouseMove(canvas, (from + to) / 2);
    QTest::mouseMove(canvas, to);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
}

RulerPoint SceneOf(TWin& win, QPoint pixel) {
    RulerPoint p;
    win.Canvas().View().ToScene(pixel.x(), pixel.y(), p.x, p.y);
    return p;
}

bool Near(HReal a, HReal b) { return std::fabs(a - b) <= 1e-9L * std::max<HReal>(1, std::fabs(b)); }

}  // namespace

class RulerTest : public QObject {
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

    void offUntilChosenAndChecked();
    void measuresADrag_data();
    void measuresADrag();
    void angleOfASecondDragFromTheSameStart_data();
    void angleOfASecondDragFromTheSameStart();
    void dragMeasuresInsteadOfItsUsualMeaning_data();
    void dragMeasuresInsteadOfItsUsualMeaning();
    void clickClearsAndOffGivesTheButtonBack();
    void rightButton_data();
    void rightButton();
    void readingBesideTheCursor();
    void measuredFarOutShownFarIn();

private:
    std::unique_ptr<TWin> win_;
};

void RulerTest::offUntilChosenAndChecked() {
    QAction* item = RulerItem(*win_);
    QVERIFY(item);
    QVERIFY(item->isCheckable());
    QVERIFY(!item->isChecked());
    QVERIFY(!win_->Ruler().On());
    QTest::mouseMove(&win_->Canvas(), QPoint(300, 300));
    QVERIFY(!win_->Status().Hint().startsWith(QStringLiteral("Линейка")));
    item->trigger();
    QVERIFY(item->isChecked());
    QVERIFY(win_->Ruler().On());
    QTest::mouseMove(&win_->Canvas(), QPoint(310, 300));
    QCOMPARE(win_->Status().Hint(),
             QStringLiteral("Линейка: протяните мышь — длина и направление; от начала отрезка — "
                            "угол между двумя"));
}

void RulerTest::measuresADrag_data() {
    QTest::addColumn<int>("notches");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<double>("direction");
    QTest::addColumn<QString>("reading");
    // At 1:1 a pixel is a scene unit; lengths get one decimal more than a pixel is worth.
    QTest::newRow("right, 1:1") << 0 << QPoint(100, 200) << QPoint(400, 200) << 0.0
                                << QStringLiteral("Длина: 300.0   Направление: 0.0°");
    QTest::newRow("down the screen is 90") << 0 << QPoint(200, 100) << QPoint(200, 250) << 90.0
                                           << QStringLiteral("Длина: 150.0   Направление: 90.0°");
    QTest::newRow("up the screen is -90") << 0 << QPoint(200, 400) << QPoint(200, 100) << -90.0
                                          << QStringLiteral("Длина: 300.0   Направление: -90.0°");
    QTest::newRow("left is 180") << 0 << QPoint(500, 300) << QPoint(200, 300) << 180.0
                                 << QStringLiteral("Длина: 300.0   Направление: 180.0°");
    QTest::newRow("up-left is 225") << 0 << QPoint(400, 400) << QPoint(300, 300) << 225.0
                                    << QStringLiteral("Длина: 141.4   Направление: 225.0°");
    QTest::newRow("3-4-5 down-right")
        << 0 << QPoint(100, 100) << QPoint(400, 500) << 53.13010235415598
        << QStringLiteral("Длина: 500.0   Направление: 53.1°");
    // Four notches in: zoom 2, a pixel is half a unit.
    QTest::newRow("zoomed in twice") << 4 << QPoint(100, 200) << QPoint(400, 200) << 0.0
                                     << QStringLiteral("Длина: 150.00   Направление: 0.0°");
    // Eight notches out: zoom 1/4, a pixel is four units.
    QTest::newRow("zoomed out four times") << -8 << QPoint(200, 100) << QPoint(200, 350) << 90.0
                                           << QStringLiteral("Длина: 1000.0   Направление: 90.0°");
}

void RulerTest::measuresADrag() {
    QFETCH(int, notches);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(double, direction);
    QFETCH(QString, reading);
    win_->View().ZoomStep(notches);
    RulerItem(*win_)->trigger();
    Drag(&win_->Canvas(), from, to);
    const auto& segment = win_->Ruler().Measure().Current();
    QVERIFY(segment);
    // Scene coordinates through the view's own conversion.
    const RulerPoint a = SceneOf(*win_, from), b = SceneOf(*win_, to);
    QVERIFY(Near(segment->from.x, a.x) && Near(segment->from.y, a.y));
    QVERIFY(Near(segment->to.x, b.x) && Near(segment->to.y, b.y));
    QCOMPARE(static_cast<double>(segment->Direction()),
             static_cast<double>(GetAngle(a.x, a.y, b.x, b.y)));
    QVERIFY(std::fabs(static_cast<double>(segment->Direction()) - direction) < 1e-9);
    QCOMPARE(static_cast<double>(segment->Length()),
             static_cast<double>(GetLen(a.x, a.y, b.x, b.y)));
    QVERIFY(!win_->Ruler().Measure().AngleBetween());
    QCOMPARE(win_->Status().Hint(), QStringLiteral("Линейка: ") + reading);
}

void RulerTest::angleOfASecondDragFromTheSameStart_data() {
    QTest::addColumn<QPoint>("secondFrom");
    QTest::addColumn<QPoint>("secondTo");
    QTest::addColumn<double>("angle");  // negative: no angle
    // The first drag: from (300, 300) to the right.
    QTest::newRow("down: a right angle") << QPoint(300, 300) << QPoint(300, 450) << 90.0;
    QTest::newRow("up: a right angle too") << QPoint(300, 300) << QPoint(300, 100) << 90.0;
    QTest::newRow("down-left: 135") << QPoint(300, 300) << QPoint(200, 400) << 135.0;
    QTest::newRow("back on itself: 180") << QPoint(300, 300) << QPoint(100, 300) << 180.0;
    QTest::newRow("a few pixels off the start still counts")
        << QPoint(303, 304) << QPoint(400, 400) << 45.0;
    QTest::newRow("elsewhere: a new segment") << QPoint(340, 300) << QPoint(340, 400) << -1.0;
}

void RulerTest::angleOfASecondDragFromTheSameStart() {
    QFETCH(QPoint, secondFrom);
    QFETCH(QPoint, secondTo);
    QFETCH(double, angle);
    RulerItem(*win_)->trigger();
    QWidget* canvas = &win_->Canvas();
    Drag(canvas, QPoint(300, 300), QPoint(500, 300));
    // The angle shows while the second arm is dragged, not only after the release.
    QTest::mousePress(canvas, Qt::LeftButton, {}, secondFrom);
    QTest::mouseMove(canvas, secondTo);
    const std::optional<HReal> during = win_->Ruler().Measure().AngleBetween();
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, secondTo);
    const std::optional<HReal> between = win_->Ruler().Measure().AngleBetween();
    if (angle < 0) {
        QVERIFY(!during && !between);
        QVERIFY(!win_->Status().Hint().contains(QStringLiteral("Угол")));
        return;
    }
    QVERIFY(during && between);
    QVERIFY(std::fabs(static_cast<double>(*between) - angle) < 1e-9);
    // The second arm starts exactly where the first did.
    QCOMPARE(static_cast<double>(win_->Ruler().Measure().Current()->from.x), 300.0);
    QCOMPARE(static_cast<double>(win_->Ruler().Measure().Current()->from.y), 300.0);
    QVERIFY(win_->Status().Hint().endsWith(QStringLiteral("   Угол: %1°").arg(angle, 0, 'f', 1)));
}

void RulerTest::dragMeasuresInsteadOfItsUsualMeaning_data() {
    QTest::addColumn<bool>("overElement");
    QTest::newRow("from empty space: no rays") << false;
    QTest::newRow("from an element: it stays") << true;
}

void RulerTest::dragMeasuresInsteadOfItsUsualMeaning() {
    QFETCH(bool, overElement);
    AddPlate(win_->Scene(), PCoord{100, 500, 0});
    TakeAsSaved(*win_);
    win_->ReDrawMenu();
    const PRayParm bundle = RP;
    RulerItem(*win_)->trigger();
    const QPoint from = overElement ? PickPoint(win_->Scene(), 0) : QPoint(600, 200);
    QVERIFY(from.x() >= 0);
    QTest::mousePress(&win_->Canvas(), Qt::LeftButton, {}, from);
    QVERIFY(!win_->Drag().DragInProgress());
    QTest::mouseMove(&win_->Canvas(), from + QPoint(120, -90));
    QTest::mouseRelease(&win_->Canvas(), Qt::LeftButton, {}, from + QPoint(120, -90));
    // Nothing opened (a click on the element would open its panel), moved or launched.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(double(win_->Scene().Component(0)->Coord.X), 100.0);
    QCOMPARE(double(win_->Scene().Component(0)->Coord.Y), 500.0);
    QCOMPARE(double(RP.AlRay), double(bundle.AlRay));
    QCOMPARE(double(RP.XBegRay), double(bundle.XBegRay));
    QCOMPARE(win_->History().Stack().count(), 0);
    QVERIFY(FlagSave);
    QCOMPARE(CountRayPixels(win_->Canvas().Image()), 0);
    QVERIFY(std::fabs(double(win_->Ruler().Measure().Current()->Length()) - 150.0) < 1e-9);
}

void RulerTest::clickClearsAndOffGivesTheButtonBack() {
    QAction* item = RulerItem(*win_);
    item->trigger();
    QWidget* canvas = &win_->Canvas();
    Drag(canvas, QPoint(200, 200), QPoint(300, 200));
    QVERIFY(win_->Ruler().Measure().Current());
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(600, 400));
    QVERIFY(!win_->Ruler().Measure().Current());
    Drag(canvas, QPoint(200, 200), QPoint(300, 200));
    item->trigger();
    QVERIFY(!item->isChecked());
    QVERIFY(!win_->Ruler().Measure().Current());
    // The drag launches the bundle again, as it always does.
    Drag(canvas, QPoint(100, 100), QPoint(200, 100));
    WaitForTrace(*win_);
    QCOMPARE(double(RP.XBegRay), 100.0);
    QCOMPARE(double(RP.AlRay), 0.0);
    QVERIFY(CountRayPixels(win_->Canvas().Image()) > 0);
    QVERIFY(!win_->Status().Hint().startsWith(QStringLiteral("Линейка")));
}

void RulerTest::rightButton_data() {
    QTest::addColumn<bool>("measuring");
    QTest::newRow("during a measurement: nothing") << true;
    QTest::newRow("between measurements: the component choice") << false;
}

void RulerTest::rightButton() {
    QFETCH(bool, measuring);
    RulerItem(*win_)->trigger();
    QWidget* canvas = &win_->Canvas();
    if (measuring) {
        QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(200, 200));
        QTest::mouseMove(canvas, QPoint(260, 240));
    }
    ModalSequence steps({CancelDialog()});
    QTest::mousePress(canvas, Qt::RightButton, {}, QPoint(260, 240));
    QTest::mouseRelease(canvas, Qt::RightButton, {}, QPoint(260, 240));
    QCOMPARE(steps.ran(), measuring ? 0 : 1);
    if (!measuring) return;
    QVERIFY(win_->Ruler().Measure().Dragging());
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(300, 200));
    QVERIFY(std::fabs(double(win_->Ruler().Measure().Current()->Length()) - 100.0) < 1e-9);
}

// The reading is painted on the screen beside the pointer, over the canvas image and never
// into it.
void RulerTest::readingBesideTheCursor() {
    RulerItem(*win_)->trigger();
    const QImage before = win_->Canvas().Image().copy();
    QWidget* canvas = &win_->Canvas();
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(200, 200));
    QTest::mouseMove(canvas, QPoint(400, 300));
    QTRY_VERIFY(ShownCanvas(*win_) != win_->Canvas().Image().convertToFormat(QImage::Format_RGB32));
    const QImage shown = ShownCanvas(*win_);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(400, 300));
    QCOMPARE(win_->Canvas().Image(), before);
    const QRgb white = qRgb(255, 255, 255);
    int marked = 0;
    // Beside the cursor: below and to the right of it.
    for (int y = 310; y < 340; ++y)
        for (int x = 410; x < 600; ++x)
            if ((shown.pixel(x, y) & 0xFFFFFF) != (white & 0xFFFFFF)) ++marked;
    QVERIFY(marked > 30);
    // The segment itself: its middle is marked.
    QVERIFY((shown.pixel(300, 250) & 0xFFFFFF) != (white & 0xFFFFFF));
}

// Measured at the smallest zoom and looked at with the largest, the segment runs hundreds of
// billions of pixels across: it is still shown, its reading unchanged, its label on the canvas.
void RulerTest::measuredFarOutShownFarIn() {
    RulerItem(*win_)->trigger();
    win_->View().ZoomStep(-200);
    QCOMPARE(double(win_->Canvas().View().Zoom()), double(ViewTransform::kMinZoom));
    Drag(&win_->Canvas(), QPoint(50, 300), QPoint(950, 300));
    const HReal length = win_->Ruler().Measure().Current()->Length();
    QVERIFY(length > 9e8L);
    win_->View().ZoomStep(200);
    QCOMPARE(double(win_->Canvas().View().Zoom()), double(ViewTransform::kMaxZoom));
    win_->Canvas().repaint();
    const QImage shown = ShownCanvas(*win_);
    QCOMPARE(double(win_->Ruler().Measure().Current()->Length()), double(length));
    // The segment's colour is somewhere on the canvas or the label is: not all white.
    QVERIFY(CountPixels(shown, qRgb(255, 255, 255)) < shown.width() * shown.height());
}

QTEST_MAIN(RulerTest)
#include "ruler_test.moc"
