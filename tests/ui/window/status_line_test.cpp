// SPDX-License-Identifier: GPL-3.0-or-later
// The status bar: the pointer's scene coordinates, what the mouse will do there, the progress
// of a trace; and a close asked for during a trace, made with its save question afterwards.

#include "ui/status_line.h"

#include <QStatusBar>
#include <QtTest>

#include "window_fixture.h"

using namespace lumo::test;

namespace {

const QString kOverNothing =
    QStringLiteral("Протяните мышь — запуск лучей; правая кнопка — выбор компонента");
const QString kOverElement = QStringLiteral(
    "%1: протяните — перемещение, щелчок — параметры элемента; правая кнопка — выбор компонента");
const QString kMoving = QStringLiteral("%1: перемещение; правая кнопка — поворот на 15°");

// "L150,110 M160,120 R": left press, move, right click; the left button is left as it is.
void Play(QWidget* canvas, const QString& script) {
    for (const QString& token : script.split(' ', Qt::SkipEmptyParts)) {
        const QStringList xy = token.mid(1).split(',');
        const QPoint at = xy.size() == 2 ? QPoint(xy[0].toInt(), xy[1].toInt()) : QPoint();
        switch (token.at(0).toLatin1()) {
            case 'L':
                QTest::mousePress(canvas, Qt::LeftButton, {}, at);
                break;
            case 'M':
                QTest::mouseMove(canvas, at);
                break;
            case 'U':
                QTest::mouseRelease(canvas, Qt::LeftButton, {}, at);
                break;
            case 'R':
                QTest::mousePress(canvas, Qt::RightButton, {}, at);
                QTest::mouseRelease(canvas, Qt::RightButton, {}, at);
                break;
            default:
                QFAIL("unknown gesture");
        }
    }
}

// Makes the scheme differ from its file as a user does: the plate at (100, 500) dragged by
// (20, 10).
void DragPlate(TWin& win) {
    QWidget* canvas = &win.Canvas();
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(150, 510));
    QTest::mouseMove(canvas, QPoint(170, 520));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(170, 520));
    QVERIFY(!FlagSave);
}

}  // namespace

class StatusLineTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        ResetProgramState();
        win_ = OpenWindow();
        QVERIFY(win_);
    }
    void cleanup() {
        if (win_ && win_->Drag().DragInProgress())
            QTest::mouseRelease(&win_->Canvas(), Qt::LeftButton, {}, QPoint(900, 650));
        win_.reset();
        ResetProgramState();
    }

    void shownBelowTheCanvas();
    void pointerAndHint_data();
    void pointerAndHint();
    void hintFollowsTheScheme();
    void followsTheView_data();
    void followsTheView();
    void traceProgress();
    void closeDuringATrace_data();
    void closeDuringATrace();

private:
    std::unique_ptr<TWin> win_;
};

// The bar takes its height from the bottom of the client area; the canvas keeps the top left
// corner, so what the scene draws keeps its pixels.
void StatusLineTest::shownBelowTheCanvas() {
    QStatusBar* bar = win_->statusBar();
    QVERIFY(bar->isVisible());
    QCOMPARE(win_->Canvas().mapTo(win_.get(), QPoint(0, 0)).x(), 0);
    QVERIFY(bar->geometry().top() >= win_->Canvas().geometry().bottom());
    QCOMPARE(win_->Status().Hint(), QString());
    QCOMPARE(win_->Status().Pointer(), QString());
    // Texts coming and going change no size: the canvas is not repainted for them.
    const QSize canvas = win_->Canvas().size();
    QTest::mouseMove(&win_->Canvas(), QPoint(200, 200));
    QVERIFY(!win_->Status().Hint().isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(win_->Canvas().size(), canvas);
}

void StatusLineTest::pointerAndHint_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("pointer");
    QTest::addColumn<QString>("hint");

    // The scene: a plate at (100, 100) (number 2) and a lens at (600, 300) (number 1).
    const QString plate = QStringLiteral("Четырёхугольник № 2");
    QTest::newRow("over nothing") << "M700,500"
                                  << "X: 700   Y: 500" << kOverNothing;
    QTest::newRow("over the plate") << "M150,110"
                                    << "X: 150   Y: 110" << kOverElement.arg(plate);
    QTest::newRow("over the lens")
        << "M630,300"
        << "X: 630   Y: 300" << kOverElement.arg(QStringLiteral("Линза № 1"));
    QTest::newRow("moving the plate") << "L150,110 M180,130"
                                      << "X: 180   Y: 130" << kMoving.arg(plate);
    QTest::newRow("turning the plate") << "L150,110 M180,130 R180,130"
                                       << "X: 180   Y: 130" << kMoving.arg(plate);
    QTest::newRow("a ray drag at its start") << "L700,500"
                                             << "X: 700   Y: 500"
                                             << "Протяните мышь — направление пучка";
    QTest::newRow("a ray drag back at its start") << "L700,500 M750,520 M700,500"
                                                  << "X: 700   Y: 500"
                                                  << "Протяните мышь — направление пучка";
    QTest::newRow("a ray drag") << "L700,500 M750,520"
                                << "X: 750   Y: 520"
                                << "Отпустите кнопку — запуск лучей в этом направлении";
    QTest::newRow("a ray drag beyond the canvas")
        << "L700,500 M-20,-30"
        << "X: -20   Y: -30"
        << "Отпустите кнопку — запуск лучей в этом направлении";
    QTest::newRow("the plate dropped") << "L150,110 M180,130 U190,140"
                                       << "X: 190   Y: 140" << kOverElement.arg(plate);
}

void StatusLineTest::pointerAndHint() {
    QFETCH(QString, script);
    QFETCH(QString, pointer);
    QFETCH(QString, hint);
    AddPlate(win_->Scene(), PCoord{100, 100, 0});
    AddLens(win_->Scene(), PCoord{600, 300, 0});
    win_->ReDrawMenu();
    Play(&win_->Canvas(), script);
    QCOMPARE(win_->Status().Pointer(), pointer);
    QCOMPARE(win_->Status().Hint(), hint);
}

// Undo takes the plate away from under a pointer that does not move: the hint says so.
void StatusLineTest::hintFollowsTheScheme() {
    ModalSequence user({Press(121), Press(1)});
    Trigger(*win_, cm_NewEl);
    QVERIFY(user.finished());
    QTest::mouseMove(&win_->Canvas(), QPoint(150, 110));
    QCOMPARE(win_->Status().Hint(), kOverElement.arg(QStringLiteral("Четырёхугольник № 1")));
    win_->History().UndoAction()->trigger();
    QCOMPARE(win_->Status().Hint(), kOverNothing);
    win_->History().RedoAction()->trigger();
    QCOMPARE(win_->Status().Hint(), kOverElement.arg(QStringLiteral("Четырёхугольник № 1")));
}

void StatusLineTest::followsTheView_data() {
    QTest::addColumn<QString>("gesture");  // "zoom": in by an octave; "pan"

    QTest::newRow("zoomed in") << "zoom";
    QTest::newRow("panned") << "pan";
}

// The view moves the scene under a pointer that stays on its pixel: the bar shows the scene
// point that is there now, and what a click there would do.
void StatusLineTest::followsTheView() {
    QFETCH(QString, gesture);
    QWidget* canvas = &win_->Canvas();
    const QPoint c(canvas->width() / 2, canvas->height() / 2);
    // A plate that takes scene points c + (20..220, 10..60).
    AddPlate(win_->Scene(), PCoord{c.x() + 20.0, c.y() + 10.0, 0});
    win_->ReDrawMenu();
    const QPoint at = c + QPoint(100, 80);  // outside the plate at 1:1
    // From a pixel beside it: the pointer may stand on that pixel already.
    QTest::mouseMove(canvas, at + QPoint(1, 1));
    QTest::mouseMove(canvas, at);
    QCOMPARE(win_->Status().Hint(), kOverNothing);
    const QString plate = kOverElement.arg(QStringLiteral("Четырёхугольник № 1"));
    if (gesture == "zoom") {
        // The wheel zooms about the pointer, which keeps its scene point.
        TurnWheel(canvas, at, 4);
        QCOMPARE(win_->Status().Pointer(),
                 QStringLiteral("X: %1.0   Y: %2.0").arg(at.x()).arg(at.y()));
        // A pixel is half a unit now: one decimal.
        QTest::mouseMove(canvas, at - QPoint(40, 60));
        QCOMPARE(win_->Status().Pointer(),
                 QStringLiteral("X: %1.0   Y: %2.0").arg(c.x() + 80).arg(c.y() + 50));
        QCOMPARE(win_->Status().Hint(), plate);
    } else {
        // The middle button drags the scene up by 40 pixels.
        QTest::mousePress(canvas, Qt::MiddleButton, {}, at);
        QTest::mouseMove(canvas, at - QPoint(0, 40));
        QTest::mouseRelease(canvas, Qt::MiddleButton, {}, at - QPoint(0, 40));
        QCOMPARE(win_->Status().Pointer(), QStringLiteral("X: %1   Y: %2").arg(at.x()).arg(at.y()));
        // (QTest moves the system pointer only without a button: it still stands on `at`.)
        QTest::mouseMove(canvas, at + QPoint(1, 0));
        QCOMPARE(win_->Status().Pointer(),
                 QStringLiteral("X: %1   Y: %2").arg(at.x() + 1).arg(at.y() + 40));
        QTest::mouseMove(canvas, c + QPoint(100, 0));
        QCOMPARE(win_->Status().Hint(), plate);  // scene y c + 40 now
    }
}

// While the bundle runs the bar counts its rays; afterwards it tells what the pointer does.
void StatusLineTest::traceProgress() {
    RP = Ladder(9, 15);
    QTest::mouseMove(&win_->Canvas(), QPoint(700, 500));
    QStringList seen;
    QTimer look;
    connect(&look, &QTimer::timeout, this, [&] {
        if (win_->Launcher().Tracing()) seen << win_->Status().Hint();
    });
    look.start(4);
    Trigger(*win_, cm_Ray);
    look.stop();
    QVERIFY(!seen.isEmpty());
    int last = -1;
    bool between = false;
    for (const QString& text : seen) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^Трассировка: (\\d+) из 9 — Esc: остановить$"))
                .match(text);
        QVERIFY2(m.hasMatch(), qPrintable(text));
        const int done = m.captured(1).toInt();
        QVERIFY(done >= last && done <= 9);
        between = between || (done > 0 && done < 9);
        last = done;
    }
    QVERIFY(between);
    QCOMPARE(win_->Status().Hint(), kOverNothing);
}

void StatusLineTest::closeDuringATrace_data() {
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<QString>("answer");  // "" no question, "No", "Yes, then cancelled"
    QTest::addColumn<bool>("escape");     // Escape is pressed too after the close is asked
    QTest::addColumn<bool>("byWindow");   // asked of the window on the screen, not the widget
    QTest::addColumn<bool>("closed");

    QTest::newRow("saved: the trace stops, the window closes")
        << false << "" << false << false << true;
    QTest::newRow("saved, from the window system") << false << "" << false << true << true;
    QTest::newRow("unsaved: the trace stops, then asked, No closes")
        << true << "No" << false << false << true;
    QTest::newRow("unsaved, from the window system") << true << "No" << false << true << true;
    QTest::newRow("unsaved, Escape as well: asked, No closes")
        << true << "No" << true << false << true;
    QTest::newRow("unsaved: Yes, then no save: the window stays")
        << true << "Yes, then cancelled" << false << false << false;
}

void StatusLineTest::closeDuringATrace() {
    QFETCH(bool, unsaved);
    QFETCH(QString, answer);
    QFETCH(bool, escape);
    QFETCH(bool, byWindow);
    QFETCH(bool, closed);
    AddPlate(win_->Scene(), PCoord{100, 500, 0});
    TakeAsSaved(*win_);
    win_->ReDrawMenu();
    if (unsaved) DragPlate(*win_);
    RP = Ladder(9, 20);

    bool closeAsked = false;
    QTimer::singleShot(30, win_.get(), [&] {
        closeAsked = true;
        if (byWindow)
            win_->windowHandle()->close();
        else
            win_->close();
        if (escape)
            QCoreApplication::postEvent(
                &win_->Canvas(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });

    bool askedAfterTrace = false;
    BoxSeen question;
    std::vector<ModalStep> steps;
    if (!answer.isEmpty()) {
        steps.push_back([&](QWidget* w) {
            askedAfterTrace = !win_->Launcher().Tracing();
            Answer(answer == "No" ? QMessageBox::No : QMessageBox::Yes, &question)(w);
        });
        if (answer != "No") steps.push_back(CancelDialog());
    }
    ModalSequence user(std::move(steps));
    // The canvas as the trace left it, before the close and its question.
    int firstRay = -1, lastRay = -1;
    connect(&win_->Launcher(), &LaunchController::traceEnded, this, [&] {
        firstRay = RedOnRow(win_->Canvas().Image(), 40);
        lastRay = RedOnRow(win_->Canvas().Image(), 40 + 8 * 10);
    });
    Trigger(*win_, cm_Ray);
    // The close stopped the trace as Escape does: the first rays were traced, the last not.
    QVERIFY(closeAsked);
    QVERIFY(firstRay > 0);
    QCOMPARE(lastRay, 0);

    QTRY_VERIFY(user.finished());
    QTRY_COMPARE(win_->isVisible(), !closed);
    if (!answer.isEmpty()) {
        QVERIFY(askedAfterTrace);
        QCOMPARE(question.text, QStringLiteral("Файл  не записан . Записать ?"));
    }
    if (!closed) {
        // The scheme is still there, still unsaved, and the window goes on working.
        QCOMPARE(win_->Scene().GetCount(), 1);
        QVERIFY(!FlagSave);
        QVERIFY(!win_->Status().Hint().startsWith(QStringLiteral("Трассировка")));
    }
}

QTEST_MAIN(StatusLineTest)
#include "status_line_test.moc"
