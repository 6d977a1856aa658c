// SPDX-License-Identifier: GPL-3.0-or-later
// Rays that stay and rays that follow, driven as a user drives them: the last bundle drawn
// again after zoom, pan, resize, minimise and an undo back to its optics; cleared by
// "Перерисовка"; stale after any change; traced again during a drag and after an edit when
// "Трассировать при перемещении" is on, and the plain drag when it is off.

#include <QCheckBox>
#include <QMenu>
#include <QUndoStack>
#include <QtTest>

#include "render/picture_writer.h"
#include "render/scene_renderer.h"
#include "trace/bundle_trace.h"
#include "window_fixture.h"

using namespace lumo::test;

namespace {

// 21 horizontal rays in two colours across a lens and a plate.
PRayParm Bundle() {
    PRayParm p = StartRayParm();
    p.KolvoRays = 20;
    p.XBegRay = 20;
    p.YBegRay = 300;
    p.AlRay = 0;
    p.StepY = 6;
    p.ColMas[1] = p.ColMas[5] = 1;
    return p;
}

// The window's kept paths are those a trace of the scene as it stands gives, point for point.
bool KeptAsTracedNow(TWin& win) {
    std::vector<RayPath> fresh;
    BundleTraceOptions options;
    TraceBundle(win.Scene(), SceneLight(RP), options, [&](RayPath& p) {
        fresh.push_back(std::move(p));
        return true;
    });
    const KeptBundle& kept = win.Launcher().LastBundle();
    if (kept.RayCount() != fresh.size()) return false;
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        const RayPath k = kept.Path(i);
        if (k.hits.size() != fresh[i].hits.size() || k.end != fresh[i].end) return false;
        for (std::size_t h = 0; h < k.hits.size(); ++h)
            if (k.hits[h].x != fresh[i].hits[h].x || k.hits[h].y != fresh[i].hits[h].y)
                return false;
    }
    return true;
}

// A frame of a live drag drawn afresh on a picture of the canvas's size and view: the
// background, every element with the dragged one dashed, and the kept rays, nothing else.
QImage FreshDragFrame(TWin& win, int dragged) {
    QImage image(win.Canvas().Image().size(), QImage::Format_RGB32);
    PictureSurface surface(&image, win.Canvas().View());
    surface.FillBackground();
    SceneRenderer renderer(win.Scene(), surface, surface.View());
    surface.H_GetDC();
    renderer.DrawElements(dragged);
    renderer.DrawKept(win.Launcher().LastBundle());
    surface.H_ReleaseDC();
    surface.SetDevice(nullptr);
    return image;
}

}  // namespace

class KeptRaysTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        ResetProgramState();
        win_ = OpenWindow();
        QVERIFY(win_);
        AddPlate(win_->Scene(), PCoord{600, 250, 30});
        AddLens(win_->Scene(), PCoord{350, 300, 0});
        RP = Bundle();
        TakeAsSaved(*win_);
        win_->ReDrawMenu();
        Trigger(*win_, cm_Ray);
        launched_ = win_->Canvas().Image().copy();
        QVERIFY(CountRayPixels(launched_) > 1000);
    }
    void cleanup() {
        win_.reset();
        ResetProgramState();
    }

    void raysStayWhenOnlyTheViewChanges_data();
    void raysStayWhenOnlyTheViewChanges();
    void redrawClearsThem();
    void aChangeMakesThemStaleAndItsUndoBringsThemBack_data();
    void aChangeMakesThemStaleAndItsUndoBringsThemBack();
    void liveTracingFollowsTheDragAndTheEdits();
    void liveTracingOffKeepsThePlainDrag();
    void liveTracingWaitsForADialogToClose();

private:
    void DragLens(QPoint by, bool release);

    std::unique_ptr<TWin> win_;
    QImage launched_;
};

void KeptRaysTest::DragLens(QPoint by, bool release) {
    QWidget* canvas = &win_->Canvas();
    const QPoint at = PickPoint(win_->Scene(), 0);
    QVERIFY(at.x() >= 0);
    QTest::mousePress(canvas, Qt::LeftButton, {}, at);
    QTest::mouseMove(canvas, at + by / 2);
    QTest::mouseMove(canvas, at + by);
    if (release) QTest::mouseRelease(canvas, Qt::LeftButton, {}, at + by);
}

void KeptRaysTest::raysStayWhenOnlyTheViewChanges_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("backAtOne");  // the view ends at 1:1: the launch's very pixels
    for (const char* row : {"zoom in", "wheel", "pan", "show all", "grid", "resize"})
        QTest::newRow(row) << QString(row) << false;
    for (const char* row : {"zoom in and back", "minimise and restore", "grid on and off"})
        QTest::newRow(row) << QString(row) << true;
}

void KeptRaysTest::raysStayWhenOnlyTheViewChanges() {
    QFETCH(QString, change);
    QFETCH(bool, backAtOne);
    QWidget* canvas = &win_->Canvas();
    QAction* grid = ViewItem(*win_, QStringLiteral("Сетка"));
    if (change.startsWith("zoom in")) win_->View().ZoomStep(3);
    if (change == "wheel") TurnWheel(canvas, QPoint(300, 300), -2);
    if (change == "pan") {
        QTest::mousePress(canvas, Qt::MiddleButton, {}, QPoint(500, 500));
        QTest::mouseMove(canvas, QPoint(430, 520));
        QTest::mouseRelease(canvas, Qt::MiddleButton, {}, QPoint(430, 520));
    }
    if (change == "show all") win_->View().ShowAll();
    if (change.startsWith("grid")) grid->trigger();
    if (change == "grid on and off") grid->trigger();
    if (change == "resize") win_->resize(900, 650);
    if (change == "zoom in and back") win_->View().ZoomOne();
    if (change == "minimise and restore") {
        win_->showMinimized();
        QTest::qWait(20);
        win_->showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(win_.get()));
    }
    QTRY_VERIFY(CountRayPixels(win_->Canvas().Image()) > 1000);
    if (backAtOne) QCOMPARE(win_->Canvas().Image(), launched_);
    QTRY_VERIFY(ScreenShowsCanvas(*win_));
    QVERIFY(FlagSave);
    QCOMPARE(win_->History().Stack().count(), 0);
}

void KeptRaysTest::redrawClearsThem() {
    Trigger(*win_, cm_Red);
    QCOMPARE(CountRayPixels(win_->Canvas().Image()), 0);
    win_->View().ZoomStep(2);
    win_->View().ZoomOne();
    QCOMPARE(CountRayPixels(win_->Canvas().Image()), 0);
}

void KeptRaysTest::aChangeMakesThemStaleAndItsUndoBringsThemBack_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("lens dragged") << "drag";
    QTest::newRow("lens turned in a drag") << "turn";
    QTest::newRow("bundle changed") << "bundle";
    QTest::newRow("the angle step alone changed") << "angle step";
    QTest::newRow("violet alone switched on") << "violet";
    QTest::newRow("plate deleted") << "delete";
}

void KeptRaysTest::aChangeMakesThemStaleAndItsUndoBringsThemBack() {
    QFETCH(QString, change);
    if (change == "drag") DragLens(QPoint(30, 17), true);
    if (change == "turn") {
        DragLens(QPoint(0, 0), false);
        QTest::mouseClick(&win_->Canvas(), Qt::RightButton, {}, PickPoint(win_->Scene(), 0));
        QTest::mouseRelease(&win_->Canvas(), Qt::LeftButton, {},
                            PickPoint(win_->Scene(), 0) + QPoint(3, 3));
    }
    if (change == "bundle") {
        ModalSequence answers({FillAndPress({{QStringLiteral("id103"), QStringLiteral("10")}}, 1)});
        win_->Rays().RayDialog();
        QVERIFY(answers.finished());
    }
    if (change == "angle step") {
        ModalSequence answers(
            {FillAndPress({{QStringLiteral("id105"), QStringLiteral("0.25")}}, 1)});
        win_->Rays().RayDialog();
        QVERIFY(answers.finished());
    }
    if (change == "violet") {
        ModalSequence answers({[](QWidget* w) {
            auto* violet = w->findChild<QCheckBox*>(QStringLiteral("id115"));
            if (violet && !violet->isChecked())
                violet->setChecked(true);
            else
                QTest::qFail("no violet switched off", __FILE__, __LINE__);
            Press(1)(w);
        }});
        win_->Rays().RayDialog();
        QVERIFY(answers.finished());
    }
    if (change == "delete") {
        ModalSequence answers({Answer(QMessageBox::Yes)});
        win_->Elements().DelElement(1);
        QVERIFY(answers.finished());
    }
    QCOMPARE(win_->History().Stack().count(), 1);
    win_->View().ZoomStep(2);
    QCOMPARE(CountRayPixels(win_->Canvas().Image()), 0);
    win_->View().ZoomOne();
    QCOMPARE(CountRayPixels(win_->Canvas().Image()), 0);
    win_->History().Undo();
    QCOMPARE(win_->Canvas().Image(), launched_);
    win_->History().Redo();
    QCOMPARE(CountRayPixels(win_->Canvas().Image()), 0);
}

// With live tracing on, the rays follow the lens while it is dragged, and after the release,
// an undo or an edit they are those a launch in the scene as it stands draws.
void KeptRaysTest::liveTracingFollowsTheDragAndTheEdits() {
    QAction* live = ViewItem(*win_, QStringLiteral("Трассировать при перемещении"));
    QVERIFY(live && live->isCheckable() && !live->isChecked());
    live->trigger();
    DragLens(QPoint(0, 40), false);
    QVERIFY(KeptAsTracedNow(*win_));
    QTest::mousePress(&win_->Canvas(), Qt::RightButton, {}, PickPoint(win_->Scene(), 0));
    QTest::mouseRelease(&win_->Canvas(), Qt::RightButton, {}, PickPoint(win_->Scene(), 0));
    QVERIFY(KeptAsTracedNow(*win_));
    const QImage during = win_->Canvas().Image().copy();
    // The steps' moves and the turn left nothing of their own on the canvas.
    QCOMPARE(during, FreshDragFrame(*win_, 0));
    QVERIFY(CountRayPixels(during) > 1000);
    QVERIFY(during != launched_);
    QTest::mouseRelease(&win_->Canvas(), Qt::LeftButton, {},
                        PickPoint(win_->Scene(), 0) + QPoint(5, 3));
    // The launch of the scene as it now stands, for comparison.
    const auto launchHere = [this] {
        // The live trace the change scheduled, to its end.
        QTest::qWait(20);
        WaitForTrace(*win_);
        const QImage live = win_->Canvas().Image().copy();
        Trigger(*win_, cm_Red);
        Trigger(*win_, cm_Ray);
        const QImage fresh = win_->Canvas().Image().copy();
        return live == fresh;
    };
    QTRY_VERIFY(!win_->Launcher().Tracing());
    QVERIFY(launchHere());
    win_->History().Undo();
    QVERIFY(launchHere());
    ModalSequence answers({Answer(QMessageBox::Yes)});
    win_->Elements().DelElement(1);
    QVERIFY(launchHere());
    QVERIFY(CountRayPixels(win_->Canvas().Image()) > 1000);
}

// Off, a drag erases and dashes only its element, and the release wipes the rays.
void KeptRaysTest::liveTracingOffKeepsThePlainDrag() {
    DragLens(QPoint(0, 40), false);
    const QImage during = win_->Canvas().Image().copy();
    QTest::mouseRelease(&win_->Canvas(), Qt::LeftButton, {},
                        PickPoint(win_->Scene(), 0) + QPoint(5, 3));
    QTest::qWait(20);
    QCOMPARE(CountRayPixels(win_->Canvas().Image()), 0);
    // During the drag the old rays stood where the lens was not, and were not traced again.
    QVERIFY(CountRayPixels(during) > 500);
    QVERIFY(!KeptAsTracedNow(*win_));
}

// A live trace due while a dialog is open waits for it: nothing is traced inside the dialog,
// and the trace follows as soon as the dialog is closed, without being asked again.
void KeptRaysTest::liveTracingWaitsForADialogToClose() {
    ViewItem(*win_, QStringLiteral("Трассировать при перемещении"))->trigger();
    QVERIFY(win_->Launcher().RaysCurrent());
    bool tracedInside = true;
    ModalSequence answers({Answer(QMessageBox::Yes), [&](QWidget* dialog) {
                               QTest::qWait(60);
                               tracedInside = win_->Launcher().RaysCurrent();
                               qobject_cast<QDialog*>(dialog)->reject();
                           }});
    // The deletion asks for the live trace; the bundle's dialog opens before it can run.
    win_->Elements().DelElement(1);
    Trigger(*win_, cm_RayDial);
    QVERIFY(answers.finished());
    QVERIFY(!tracedInside);
    QTRY_VERIFY(win_->Launcher().RaysCurrent());
    QVERIFY(KeptAsTracedNow(*win_));
}

QTEST_MAIN(KeptRaysTest)
#include "kept_rays_test.moc"
