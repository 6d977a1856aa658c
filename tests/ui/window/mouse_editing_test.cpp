// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse state machine, driven with real mouse events on the canvas: no drag, ray drag and
// element drag, with every event of each state.

#include <QtTest>
#include <cmath>

#include "window_fixture.h"

using namespace lumo::test;

namespace {

// The scene of every row: an older plate at (100, 100) and a newer one at (200, 125); they
// overlap in x 200..300, y 125..150. Index 0 is the newer plate.
constexpr int kNew = 0, kOld = 1;
const PCoord kOldAt{100, 100, 0};
const PCoord kNewAt{200, 125, 0};

struct Gesture {
    char kind;  // L left press, M move, U left release, R right click
    QPoint at;
};

// "L150,110 M160,120 R U170,130": the events of one row.
std::vector<Gesture> Parse(const QString& script) {
    std::vector<Gesture> out;
    for (const QString& token : script.split(' ', Qt::SkipEmptyParts)) {
        Gesture g{token.at(0).toLatin1(), {}};
        const QStringList xy = token.mid(1).split(',');
        if (xy.size() == 2) g.at = QPoint(xy[0].toInt(), xy[1].toInt());
        out.push_back(g);
    }
    return out;
}

void Play(QWidget* canvas, const std::vector<Gesture>& gestures) {
    for (const Gesture& g : gestures) {
        switch (g.kind) {
            case 'L':
                QTest::mousePress(canvas, Qt::LeftButton, {}, g.at);
                break;
            case 'M':
                QTest::mouseMove(canvas, g.at);
                break;
            case 'U':
                QTest::mouseRelease(canvas, Qt::LeftButton, {}, g.at);
                break;
            case 'R':
                QTest::mousePress(canvas, Qt::RightButton, {}, g.at);
                QTest::mouseRelease(canvas, Qt::RightButton, {}, g.at);
                break;
            default:
                QFAIL("unknown gesture");
        }
    }
}

}  // namespace

class MouseEditingTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        ResetProgramState();
        win_ = OpenWindow();
        QVERIFY(win_);
        AddPlate(win_->Scene(), kOldAt);
        AddPlate(win_->Scene(), kNewAt);
        TakeAsSaved(*win_);
        win_->ReDrawMenu();
    }
    void cleanup() {
        win_.reset();
        ResetProgramState();
    }

    void stateMachine_data();
    void stateMachine();
    void rayDragLeavesTrailAndStraightLine();
    void turnsRigidlyWhileDragged();
    void elementFollowsPointerStepByStep();
    void releaseWithoutPressDoesNothing();
    void commandDuringADragEndsIt_data();
    void commandDuringADragEndsIt();
    void closedDuringADrag();
    void resizedDuringADrag();

private:
    std::unique_ptr<TWin> win_;
};

void MouseEditingTest::stateMachine_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("picked");      // element expected to move, -1 none
    QTest::addColumn<QPoint>("moved");    // by how much
    QTest::addColumn<double>("turned");   // degrees added to its angle
    QTest::addColumn<QString>("dialog");  // template of the modal dialog that opened, or ""
    QTest::addColumn<bool>("flagSave");
    QTest::addColumn<bool>("rays");         // ray-coloured pixels on the canvas
    QTest::addColumn<bool>("trail");        // pixels of the drag pen
    QTest::addColumn<QPointF>("rayStart");  // RP after the gesture
    QTest::addColumn<double>("rayAngle");

    const QPointF start(0, 0);
    QTest::newRow("left click on empty space") << "L600,500 U600,500" << -1 << QPoint() << 0.0 << ""
                                               << true << false << false << start << 45.0;
    QTest::newRow("ray drag back to its start")
        << "L600,500 M650,520 M600,500 U600,500" << -1 << QPoint() << 0.0 << "" << true << false
        << true << start << 45.0;
    QTest::newRow("ray drag to the right")
        << "L600,400 M650,380 U700,400" << -1 << QPoint() << 0.0 << "" << true << true << true
        << QPointF(600, 400) << 0.0;
    QTest::newRow("ray drag down the screen")
        << "L700,300 M720,350 U700,400" << -1 << QPoint() << 0.0 << "" << true << true << true
        << QPointF(700, 300) << 90.0;
    QTest::newRow("right click during a ray drag")
        << "L600,400 M620,470 R620,470 U700,500" << -1 << QPoint() << 0.0 << "" << true << true
        << true << QPointF(600, 400) << 45.0;
    QTest::newRow("right click with no drag") << "R600,400" << -1 << QPoint() << 0.0 << "THGMENU"
                                              << true << false << false << start << 45.0;
    QTest::newRow("element clicked without moving")
        << "L150,110 U150,110" << kOld << QPoint() << 0.0 << "ПАНЕЛЬЭЛЕМЕНТА" << true << false
        << false << start << 45.0;
    QTest::newRow("element dragged along its pixel row")
        << "L150,110 M200,110 U260,110" << kOld << QPoint(110, 0) << 0.0 << "ПАНЕЛЬЭЛЕМЕНТА"
        << false << false << false << start << 45.0;
    QTest::newRow("element dragged along its pixel column")
        << "L150,110 M150,200 U150,300" << kOld << QPoint(0, 190) << 0.0 << "ПАНЕЛЬЭЛЕМЕНТА"
        << false << false << false << start << 45.0;
    QTest::newRow("element dragged diagonally")
        << "L150,110 M170,140 M190,170 U200,180" << kOld << QPoint(50, 70) << 0.0 << "" << false
        << false << false << start << 45.0;
    QTest::newRow("four right clicks during an element drag")
        << "L150,110 M170,140 R170,140 R170,140 R170,140 R170,140 U200,180" << kOld
        << QPoint(50, 70) << 60.0 << "" << false << false << false << start << 45.0;
    QTest::newRow("overlap picks the newer element")
        << "L250,140 M270,160 U290,190" << kNew << QPoint(40, 50) << 0.0 << "" << false << false
        << false << start << 45.0;
    QTest::newRow("drag goes on outside the window")
        << "L150,110 M-40,-20 U-80,-60" << kOld << QPoint(-230, -170) << 0.0 << "" << false << false
        << false << start << 45.0;
}

void MouseEditingTest::stateMachine() {
    QFETCH(QString, script);
    QFETCH(int, picked);
    QFETCH(QPoint, moved);
    QFETCH(double, turned);
    QFETCH(QString, dialog);
    QFETCH(bool, flagSave);
    QFETCH(bool, rays);
    QFETCH(bool, trail);
    QFETCH(QPointF, rayStart);
    QFETCH(double, rayAngle);

    TLumoApp& root = win_->Scene();
    const PCoord before[2] = {root.GetEl(0)->Coord, root.GetEl(1)->Coord};

    QString opened;
    ModalAction anyDialog([&](QWidget* w) {
        opened = w->objectName();
        qobject_cast<QDialog*>(w)->reject();
    });
    Play(&win_->Canvas(), Parse(script));
    WaitForTrace(*win_);  // a ray drag launches the bundle at its release

    QCOMPARE(opened, dialog);
    QCOMPARE(root.GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const PCoord now = root.GetEl(i)->Coord;
        const QPoint shift = i == picked ? moved : QPoint();
        const double turn = i == picked ? turned : 0.0;
        QCOMPARE(static_cast<double>(now.X - before[i].X), double(shift.x()));
        QCOMPARE(static_cast<double>(now.Y - before[i].Y), double(shift.y()));
        QCOMPARE(static_cast<double>(now.A - before[i].A), turn);
    }
    QCOMPARE(FlagSave, flagSave);
    QCOMPARE(CountRayPixels(win_->Canvas().Image()) > 0, rays);
    QCOMPARE(CountPixels(win_->Canvas().Image(), qRgb(1, 0, 0)) > 0, trail);
    QCOMPARE(static_cast<double>(RP.XBegRay), rayStart.x());
    QCOMPARE(static_cast<double>(RP.YBegRay), rayStart.y());
    QCOMPARE(static_cast<double>(RP.AlRay), rayAngle);
    QVERIFY(!win_->Drag().DragInProgress());
    QCOMPARE(win_->Canvas().BufForDC, std::uint8_t{0});
}

// With no colour switched on the bundle draws nothing, and what the drag drew stays: the
// near-black trail along the pointer's path and the black straight line from press to release.
void MouseEditingTest::rayDragLeavesTrailAndStraightLine() {
    for (int j = 1; j <= 7; ++j) RP.ColMas[j] = 0;
    Play(&win_->Canvas(), Parse("L600,400 M650,300 U700,400"));
    const QImage& image = win_->Canvas().Image();
    QCOMPARE(CountPixels(image, qRgb(0, 0, 0), QRect(601, 400, 99, 1)), 99);
    QCOMPARE(CountPixels(image, qRgb(0, 0, 0), QRect(601, 399, 99, 1)), 0);
    QVERIFY(CountPixels(image, qRgb(1, 0, 0), QRect(610, 310, 80, 80)) > 50);
    QCOMPARE(CountRayPixels(image), 0);
    QCOMPARE(static_cast<double>(RP.XBegRay), 600.0);
    QCOMPARE(static_cast<double>(RP.AlRay), 0.0);
}

// Turned while dragged, the plate is drawn turned at its new place after the release: its far
// corner (200, 0) turned by 15 degrees lands where the rigid turn puts it.
void MouseEditingTest::turnsRigidlyWhileDragged() {
    win_->Scene().DelElement(kNew);
    win_->ReDrawMenu();
    Play(&win_->Canvas(), Parse("L150,110 M170,140 R170,140 U200,180"));
    const PCoord c = win_->Scene().GetEl(0)->Coord;
    QCOMPARE(static_cast<double>(c.A), 15.0);
    const double a = 15.0 * M_PI / 180.0;
    const int x = qRound(static_cast<double>(c.X) + 200 * std::cos(a));
    const int y = qRound(static_cast<double>(c.Y) + 200 * std::sin(a));
    const QImage& image = win_->Canvas().Image();
    QVERIFY(CountPixels(image, qRgb(0, 0, 0), QRect(x - 2, y - 2, 5, 5)) > 0);
    // Where the unturned corner would stand, nothing.
    QCOMPARE(CountPixels(image, qRgb(0, 0, 0),
                         QRect(static_cast<int>(c.X) + 198, static_cast<int>(c.Y) - 2, 5, 5)),
             0);
}

// During the drag the element is drawn dashed where the pointer is, and erased where it was.
void MouseEditingTest::elementFollowsPointerStepByStep() {
    QWidget* canvas = &win_->Canvas();
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(150, 110));
    QTest::mouseMove(canvas, QPoint(150, 410));
    QVERIFY(win_->Drag().DragInProgress());
    QCOMPARE(win_->Drag().DragKind(), ElementDragTool::PRegim::MouseMove);
    const QImage& image = win_->Canvas().Image();
    // The old top side (y 100) is gone; the new one (y 400) is there, dashed: 1 pixel wide
    // with gaps.
    QCOMPARE(CountPixels(image, qRgb(0, 0, 0), QRect(110, 99, 80, 3)), 0);
    const int dashed = CountPixels(image, qRgb(0, 0, 0), QRect(110, 399, 80, 3));
    QVERIFY(dashed > 10);
    QVERIFY(dashed < 80);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(160, 420));
    // After the release the repaint draws it solid, 2 pixels wide.
    QVERIFY(CountPixels(image, qRgb(0, 0, 0), QRect(120, 409, 80, 3)) >= 160);
}

void MouseEditingTest::releaseWithoutPressDoesNothing() {
    const PCoord before = win_->Scene().GetEl(kOld)->Coord;
    QTest::mouseRelease(&win_->Canvas(), Qt::LeftButton, {}, QPoint(150, 110));
    QTest::mouseMove(&win_->Canvas(), QPoint(300, 300));
    QCOMPARE(static_cast<double>(win_->Scene().GetEl(kOld)->Coord.X),
             static_cast<double>(before.X));
    QVERIFY(FlagSave);
    QCOMPARE(CountPixels(win_->Canvas().Image(), qRgb(1, 0, 0)), 0);
}

// A menu command chosen while the button is still down (the menu took the mouse, so the
// release never reaches the canvas) ends the element drag as a release would: the drag's
// element index must not move or turn anything in the scene the command left.
void MouseEditingTest::commandDuringADragEndsIt_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("components");  // afterwards
    QTest::newRow("Новая схема, the question answered No") << cm_HFileNew << 0;
    QTest::newRow("Создание of a lens") << cm_NewEl << 3;
}

void MouseEditingTest::commandDuringADragEndsIt() {
    QFETCH(int, command);
    QFETCH(int, components);
    QWidget* canvas = &win_->Canvas();
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(150, 110));
    // Moved, so that the scheme the command leaves is a changed one.
    QTest::mouseMove(canvas, QPoint(160, 115));
    QVERIFY(win_->Drag().DragInProgress());
    {
        ModalSequence user(command == cm_HFileNew
                               ? std::vector<ModalStep>{Answer(QMessageBox::No)}
                               : std::vector<ModalStep>{Press(id_Lens), Press(1)});
        Trigger(*win_, command);
        QVERIFY(user.finished());
    }
    QVERIFY(!win_->Drag().DragInProgress());
    QCOMPARE(win_->Canvas().BufForDC, std::uint8_t{0});
    TLumoApp& root = win_->Scene();
    QCOMPARE(root.GetCount(), components);
    std::vector<PCoord> before;
    for (int i = 0; i < root.GetCount(); ++i) before.push_back(root.GetEl(i)->Coord);

    ModalAction unexpected([](QWidget* w) {
        QTest::qFail("no dialog expected", __FILE__, __LINE__);
        qobject_cast<QDialog*>(w)->reject();
    });
    QTest::mouseMove(canvas, QPoint(400, 400));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(400, 400));
    QVERIFY(!unexpected.ran());
    for (int i = 0; i < root.GetCount(); ++i) {
        QCOMPARE(static_cast<double>(root.GetEl(i)->Coord.X), static_cast<double>(before[i].X));
        QCOMPARE(static_cast<double>(root.GetEl(i)->Coord.Y), static_cast<double>(before[i].Y));
    }
}

// Closed with the button still down (Alt+F4 in the middle of a drag): the window and its
// canvas go without a fault, although the drag still holds the canvas.
void MouseEditingTest::closedDuringADrag() {
    QTest::mousePress(&win_->Canvas(), Qt::LeftButton, {}, QPoint(150, 110));
    QTest::mouseMove(&win_->Canvas(), QPoint(190, 130));
    QVERIFY(win_->Drag().DragInProgress());
    // The element has moved: closing asks about the change before the window goes.
    MessageBoxAnswer no(QMessageBox::No);
    QVERIFY(win_->close());
    QVERIFY(no.shown());
    QVERIFY(no.text().endsWith(" не записан . Записать ?"));
    win_.reset();
}

// A resize repaints a new canvas; the drag holding the old one goes on drawing on the new.
void MouseEditingTest::resizedDuringADrag() {
    QWidget* canvas = &win_->Canvas();
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(150, 110));
    win_->resize(900, 650);
    QTRY_COMPARE(win_->Canvas().Image().size(), canvas->size());
    QTest::mouseMove(canvas, QPoint(150, 410));
    const QImage& image = win_->Canvas().Image();
    QVERIFY(CountPixels(image, qRgb(0, 0, 0), QRect(110, 399, 80, 3)) > 10);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(160, 420));
    QCOMPARE(win_->Canvas().BufForDC, std::uint8_t{0});
    QVERIFY(CountPixels(image, qRgb(0, 0, 0), QRect(120, 409, 80, 3)) >= 160);
    QTRY_VERIFY(ScreenShowsCanvas(*win_));
}

QTEST_MAIN(MouseEditingTest)
#include "mouse_editing_test.moc"
