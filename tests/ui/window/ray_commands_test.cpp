// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of "Лучи": launching the bundle (with the canvas shown as it goes, Escape, and
// no other input meanwhile), the ray dialog, and the ray files.

#include <sys/stat.h>

#include <QtTest>

#include "persistence/ray_file.h"
#include "ui/trace_guard.h"
#include "window_fixture.h"

using namespace lumo::test;

namespace {

bool SameRayParm(const PRayParm& a, const PRayParm& b) {
    return EncodeRayParm(a) == EncodeRayParm(b);
}

}  // namespace

class RayCommandsTest : public QObject {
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

    void bothMenuPlacesLaunch();
    void repaintShowsElementsOnly();
    void raysKeepTheirColours();
    void screenShowsWhatIsDrawn();
    void withADelayEveryRayIsShownBeforeTheNext();
    void escapeStopsTheBundle();
    void keepsTheLastBundle();
    void resizedDuringATrace();
    void windowGoesDuringATrace();
    void schemeChangedDuringATrace_data();
    void schemeChangedDuringATrace();
    void noOtherInputDuringATrace();
    void rayDialog_data();
    void rayDialog();
    void writeThenRead();
    void rayFileFailures_data();
    void rayFileFailures();
    void unstartableBundleIsTold_data();
    void unstartableBundleIsTold();
    void cancelledRayDialogsDoNothing_data();
    void cancelledRayDialogsDoNothing();

private:
    QString Path(const QString& name) const { return dir_->filePath(name); }

    std::optional<QTemporaryDir> dir_;
    std::unique_ptr<TWin> win_;
};

// "Запустить луч" in "Лучи" and "Запуск луча" on the menu bar are the same command.
void RayCommandsTest::bothMenuPlacesLaunch() {
    QList<QAction*> launch;
    for (QAction* a : win_->Commands())
        if (a->property("lumoCommand").toInt() == cm_Ray) launch.append(a);
    QCOMPARE(launch.size(), 2);
    for (QAction* a : launch) {
        win_->ReDrawMenu();
        QCOMPARE(CountRayPixels(win_->Canvas().Image()), 0);
        a->trigger();
        WaitForTrace(*win_);
        // The start values: a red ray from the top-left corner, down to the right.
        QVERIFY(CountPixels(win_->Canvas().Image(), RgbOfColor(1), QRect(95, 95, 10, 10)) > 0);
    }
}

// After a trace the elements and the rays are on the canvas; after "Перерисовка" and after a
// resize the elements only.
void RayCommandsTest::repaintShowsElementsOnly() {
    AddPlate(win_->Scene(), PCoord{200, 300, 0});
    RP.XBegRay = 100;
    RP.YBegRay = 320;
    RP.AlRay = 0;
    Trigger(*win_, cm_Ray);
    const QImage& image = win_->Canvas().Image();
    QVERIFY(CountRayPixels(image) > 300);
    QVERIFY(CountPixels(image, qRgb(0, 0, 0)) > 400);

    Trigger(*win_, cm_Red);
    QCOMPARE(CountRayPixels(win_->Canvas().Image()), 0);
    QCOMPARE(CountForeignPixels(win_->Canvas().Image()), 0);
    QVERIFY(CountPixels(win_->Canvas().Image(), qRgb(0, 0, 0)) > 400);

    Trigger(*win_, cm_Ray);
    QVERIFY(CountRayPixels(win_->Canvas().Image()) > 300);
    // A resize repaints, and the rays of the last launch stay: only the view changed.
    win_->resize(900, 650);
    QTRY_COMPARE(win_->Canvas().Image().size(), win_->Canvas().size());
    QVERIFY(CountRayPixels(win_->Canvas().Image()) > 300);
    QVERIFY(CountPixels(win_->Canvas().Image(), qRgb(0, 0, 0)) > 400);
}

// Seven colours from one point: each is drawn in its own colour, width 1.
void RayCommandsTest::raysKeepTheirColours() {
    RP.KolvoRays = 0;
    RP.XBegRay = 100;
    RP.YBegRay = 200;
    RP.AlRay = 0;
    for (int j = 1; j <= 7; ++j) RP.ColMas[j] = 1;
    AddLens(win_->Scene(), PCoord{300, 150, 0});
    RP.YBegRay = 190;
    Trigger(*win_, cm_Ray);
    const QImage& image = win_->Canvas().Image();
    // Before the lens the colours coincide and the last one drawn (violet) shows.
    QVERIFY(CountPixels(image, RgbOfColor(7), QRect(150, 189, 50, 3)) >= 50);
    QCOMPARE(CountPixels(image, RgbOfColor(7), QRect(150, 188, 50, 1)), 0);
    // Behind the lens the spectrum fans out: several colours are seen.
    int colours = 0;
    for (ColorType c = 1; c <= 7; ++c)
        if (CountPixels(image, RgbOfColor(c), QRect(600, 0, 300, image.height())) > 0) ++colours;
    QVERIFY(colours >= 3);
}

// The trace, the ray drag and the element drag draw outside the repaint; all of it reaches
// the screen.
void RayCommandsTest::screenShowsWhatIsDrawn() {
    AddPlate(win_->Scene(), PCoord{200, 300, 0});
    win_->ReDrawMenu();
    QTRY_VERIFY(ScreenShowsCanvas(*win_));
    RP = Ladder(9, 0);
    Trigger(*win_, cm_Ray);
    QVERIFY(RedOnRow(win_->Canvas().Image(), 120) > 600);
    QTRY_VERIFY(ScreenShowsCanvas(*win_));

    QWidget* canvas = &win_->Canvas();
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(600, 500));
    QTest::mouseMove(canvas, QPoint(640, 540));
    QTRY_VERIFY(ScreenShowsCanvas(*win_));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(700, 520));
    QTRY_VERIFY(ScreenShowsCanvas(*win_));

    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(250, 320));
    QTest::mouseMove(canvas, QPoint(300, 420));
    QTRY_VERIFY(ScreenShowsCanvas(*win_));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(310, 430));
    QTRY_VERIFY(ScreenShowsCanvas(*win_));
}

// While the bundle waits between rays the screen already shows every ray traced so far.
void RayCommandsTest::withADelayEveryRayIsShownBeforeTheNext() {
    RP = Ladder(9, 15);
    std::vector<int> shownRays, reported;
    bool alwaysShown = true;
    const auto look = [&] {
        const QImage screen = ShownCanvas(*win_);
        alwaysShown =
            alwaysShown && screen == win_->Canvas().Image().convertToFormat(QImage::Format_RGB32);
        int rays = 0;
        for (int k = 0; k < 9; ++k) rays += RedOnRow(screen, 40 + 10 * k) > 600;
        shownRays.push_back(rays);
    };
    // Looked at whenever the progress is told, and in between.
    connect(&win_->Launcher(), &LaunchController::traceProgress, this, [&](int done) {
        reported.push_back(done);
        look();
    });
    QTimer between;
    connect(&between, &QTimer::timeout, this, [&] {
        if (win_->Launcher().Tracing()) look();
    });
    between.start(4);
    Trigger(*win_, cm_Ray);
    between.stop();
    QVERIFY(alwaysShown);
    // Every ray is told and shown before the next one is traced.
    QCOMPARE(reported, std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    QVERIFY(shownRays.size() >= 9);
    QVERIFY(std::find(shownRays.begin(), shownRays.end(), 1) != shownRays.end());
    QVERIFY(std::find(shownRays.begin(), shownRays.end(), 5) != shownRays.end());
    QVERIFY(std::is_sorted(shownRays.begin(), shownRays.end()));
}

void RayCommandsTest::escapeStopsTheBundle() {
    RP = Ladder(39, 5);
    QCoreApplication::postEvent(&win_->Canvas(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    Trigger(*win_, cm_Ray);
    QVERIFY(!win_->Launcher().Tracing());
    const QImage& image = win_->Canvas().Image();
    QVERIFY(RedOnRow(image, 40) > 0);            // the first ray was traced
    QCOMPARE(RedOnRow(image, 40 + 38 * 10), 0);  // the last one was not
}

// The paths of the last launch stay with the window, as far as the launch went.
void RayCommandsTest::keepsTheLastBundle() {
    AddLens(win_->Scene(), PCoord{300, 150, 0});
    RP = Ladder(9, 0);
    for (int j = 1; j <= 7; ++j) RP.ColMas[j] = 1;
    Trigger(*win_, cm_Ray);
    QCOMPARE(win_->Launcher().LastBundle().RayCount(), std::size_t(9 * 7));
    QVERIFY(win_->Launcher().LastBundle().HitCount() > 0);
    const RayPath first = win_->Launcher().LastBundle().Path(0);
    QCOMPARE(first.index, -4);
    QCOMPARE(first.color, 1);

    RP = Ladder(39, 5);
    QCoreApplication::postEvent(&win_->Canvas(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    Trigger(*win_, cm_Ray);
    QVERIFY(win_->Launcher().LastBundle().RayCount() >= 1);
    QVERIFY(win_->Launcher().LastBundle().RayCount() < 39);
}

// The canvas takes its new size while the bundle is traced: the whole bundle is traced and
// shown at the new size, as a repaint keeping the rays draws it.
void RayCommandsTest::resizedDuringATrace() {
    RP = Ladder(9, 10);
    const QSize before = win_->Canvas().size();
    QTimer::singleShot(20, win_.get(), [&] {
        QVERIFY(win_->Launcher().Tracing());
        win_->resize(win_->size() - QSize(120, 80));
    });
    Launch(*win_);
    QTRY_VERIFY(win_->Canvas().size() != before);
    const QImage shown = win_->Canvas().Image().copy();
    QCOMPARE(shown.size(), win_->Canvas().size());
    QVERIFY(RedOnRow(shown, 40) > 0);
    QVERIFY(RedOnRow(shown, 40 + 8 * 10) > 0);
    win_->Launcher().RepaintKeepingRays();
    QCOMPARE(win_->Canvas().Image(), shown);
}

// The window destroyed in the middle of a trace stops it, waits for it and gives the input
// back.
void RayCommandsTest::windowGoesDuringATrace() {
    RP = Ladder(39, 20);
    win_->StartRay();
    QTRY_VERIFY(TraceGuard::Active());
    QTest::qWait(30);
    QVERIFY(win_->Launcher().Tracing());
    win_.reset();
    QVERIFY(!TraceGuard::Active());
}

// A change of the scheme that came past the input guard while a bundle is traced (a command
// triggered by the program itself, a step of a drag) stops the trace and waits for its thread
// first: the trace never reads components that are gone or moving, and its rays, stopped
// part-way, are not taken for the scheme's.
void RayCommandsTest::schemeChangedDuringATrace_data() {
    QTest::addColumn<int>("change");
    QTest::addRow("a new scheme") << 0;
    QTest::addRow("a component placed") << 1;
    QTest::addRow("a component removed") << 2;
}

void RayCommandsTest::schemeChangedDuringATrace() {
    QFETCH(int, change);
    AddLens(win_->Scene(), PCoord{300, 150, 0});
    AddPlate(win_->Scene(), PCoord{200, 100, 0});
    win_->ReDrawMenu();
    TakeAsSaved(*win_);
    // With a delay the thread waits, after its first ray, for the window to show it.
    RP = Ladder(39, 20);
    win_->StartRay();
    QVERIFY(win_->Launcher().Tracing());
    std::unique_ptr<TGroup> removed;
    switch (change) {
        case 0:
            win_->Command(cm_HFileNew)->trigger();
            QCOMPARE(win_->Scene().GetCount(), 0);
            break;
        case 1:
            win_->Document().Place(1, PCoord{320, 170, 0});
            break;
        default:
            win_->Document().Remove(0, removed);
            removed.reset();
            break;
    }
    QVERIFY(!win_->Launcher().Tracing());
    QVERIFY(!TraceGuard::Active());
    QVERIFY(win_->Launcher().LastBundle().RayCount() < 39);
    QVERIFY(!win_->Launcher().RaysCurrent());
    // The news the stopped launch left behind change nothing.
    QCoreApplication::processEvents();
    QVERIFY(!win_->Launcher().Tracing());
    // The next launch traces the scheme as it now stands, whole.
    RP = Ladder(9, 0);
    Launch(*win_);
    QCOMPARE(win_->Launcher().LastBundle().RayCount(), std::size_t(9));
    QVERIFY(win_->Launcher().RaysCurrent());
}

// Clicks, drags, a right click (the component choice) and closing the window, all asked for
// while the bundle runs: none of them happens while it runs; the close stops it, as Escape
// does, and comes after it.
void RayCommandsTest::noOtherInputDuringATrace() {
    AddPlate(win_->Scene(), PCoord{100, 500, 0});
    win_->ReDrawMenu();
    const PCoord before = win_->Scene().GetEl(0)->Coord;
    RP = Ladder(9, 20);
    QWidget* canvas = &win_->Canvas();
    const QPoint on(150, 510), to(400, 600);
    QCoreApplication::postEvent(
        canvas, new QMouseEvent(QEvent::MouseButtonPress, on, canvas->mapToGlobal(on),
                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        canvas, new QMouseEvent(QEvent::MouseMove, to, canvas->mapToGlobal(to), Qt::NoButton,
                                Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        canvas, new QMouseEvent(QEvent::MouseButtonRelease, to, canvas->mapToGlobal(to),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        canvas, new QMouseEvent(QEvent::MouseButtonPress, to, canvas->mapToGlobal(to),
                                Qt::RightButton, Qt::RightButton, Qt::NoModifier));
    QTimer::singleShot(0, win_.get(), &QWidget::close);
    ModalAction unexpected([](QWidget* w) {
        QTest::qFail("no dialog may open during a trace", __FILE__, __LINE__);
        qobject_cast<QDialog*>(w)->reject();
    });
    Trigger(*win_, cm_Ray);
    QCOMPARE(static_cast<double>(win_->Scene().GetEl(0)->Coord.X), static_cast<double>(before.X));
    QVERIFY(FlagSave);
    QVERIFY(!win_->Drag().DragInProgress());
    QVERIFY(RedOnRow(win_->Canvas().Image(), 40) > 0);           // the first ray was traced
    QCOMPARE(RedOnRow(win_->Canvas().Image(), 40 + 8 * 10), 0);  // the last one was not
    // The close was remembered; the scheme is saved, so nothing is asked.
    QTRY_VERIFY(!win_->isVisible());
    QVERIFY(!unexpected.ran());
}

void RayCommandsTest::rayDialog_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("changed");
    QTest::newRow("accepted") << 1 << true;
    QTest::newRow("cancelled") << 2 << false;
}

void RayCommandsTest::rayDialog() {
    QFETCH(int, button);
    QFETCH(bool, changed);
    Trigger(*win_, cm_Ray);
    const int raysBefore = CountRayPixels(win_->Canvas().Image());
    QString name;
    ModalSequence user({FillAndPress({{"id101", "300"}, {"id104", "8"}}, button, &name)});
    Trigger(*win_, cm_RayDial);
    QVERIFY(user.finished());
    QCOMPARE(name, QStringLiteral("ЛУЧИ"));
    QCOMPARE(static_cast<double>(RP.XBegRay), changed ? 300.0 : 0.0);
    QCOMPARE(int(RP.KolvoRays), changed ? 8 : 2);
    // Nothing is redrawn and nothing traced.
    QCOMPARE(CountRayPixels(win_->Canvas().Image()), raysBefore);
}

// Saved and loaded again through the dialogs; the file is the 78-byte record.
void RayCommandsTest::writeThenRead() {
    PRayParm p = StartRayParm();
    p.KolvoRays = 12;
    p.StepAl = 1.5L;
    p.XBegRay = 10;
    p.YBegRay = 300;
    p.DelayRay = 7;
    p.ColMas[4] = 1;
    RP = p;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QStringList filters;
    {
        ModalSequence user({ChooseFile(Path("bundle"), &mode, &filters)});
        Trigger(*win_, cm_WriteRay);
        QVERIFY(user.finished());
    }
    QCOMPARE(mode, QFileDialog::AcceptSave);
    QCOMPARE(filters, QStringList{"*.RAY"});
    QCOMPARE(QFileInfo(Path("bundle.RAY")).size(), qint64(78));
    QCOMPARE(beeps, 1);

    RP = StartRayParm();
    {
        ModalSequence user({ChooseFile(Path("bundle.RAY"), &mode, &filters)});
        Trigger(*win_, cm_ReadRay);
        QVERIFY(user.finished());
    }
    QCOMPARE(mode, QFileDialog::AcceptOpen);
    QCOMPARE(filters, QStringList{"*.RAY"});
    QVERIFY(SameRayParm(RP, p));
    QCOMPARE(beeps, 2);
    // Not repainted, nothing traced: the next launch uses the values.
    QCOMPARE(CountRayPixels(win_->Canvas().Image()), 0);
}

void RayCommandsTest::rayFileFailures_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("bytes");  // written to the file first; -1 none, -2 a named pipe

    QTest::newRow("read a missing file") << cm_ReadRay << "missing.RAY" << -1;
    QTest::newRow("read a file of 77 bytes") << cm_ReadRay << "short.RAY" << 77;
    QTest::newRow("write into a missing folder") << cm_WriteRay << "no/such/b.RAY" << -1;
    QTest::newRow("read a named pipe") << cm_ReadRay << "pipe.RAY" << -2;
    QTest::newRow("write over a named pipe") << cm_WriteRay << "pipe.RAY" << -2;
}

void RayCommandsTest::rayFileFailures() {
    QFETCH(int, command);
    QFETCH(QString, name);
    QFETCH(int, bytes);
    const QString path = Path(name);
    if (bytes == -2) QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    if (bytes >= 0) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(bytes, '\x01'));
    }
    PRayParm p = StartRayParm();
    p.XBegRay = 77;
    RP = p;
    BoxSeen box;
    std::vector<ModalStep> steps{ChooseFile(path)};
    // Writing over something that exists is asked first.
    if (command == cm_WriteRay && bytes == -2) steps.push_back(Answer(QMessageBox::Yes));
    steps.push_back(Answer(QMessageBox::Ok, &box));
    ModalSequence user(std::move(steps));
    Trigger(*win_, command);
    QVERIFY(user.finished());
    QCOMPARE(box.text, QStringLiteral("Ошибка при Работе с  файлом ") + path);
    QCOMPARE(box.title, QStringLiteral("Внимание !"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY(SameRayParm(RP, p));
    QCOMPARE(beeps, 1);
    // Nothing was put in the pipe's place.
    if (bytes == -2) QVERIFY(!QFileInfo(path).isFile() && QFileInfo::exists(path));
}

void RayCommandsTest::cancelledRayDialogsDoNothing_data() {
    QTest::addColumn<int>("command");
    QTest::newRow("read") << cm_ReadRay;
    QTest::newRow("write") << cm_WriteRay;
}

void RayCommandsTest::cancelledRayDialogsDoNothing() {
    QFETCH(int, command);
    const PRayParm before = RP;
    ModalSequence user({CancelDialog()});
    Trigger(*win_, command);
    QVERIFY(user.finished());
    QVERIFY(SameRayParm(RP, before));
    QCOMPARE(beeps, 0);
    QVERIFY(QDir(dir_->path()).isEmpty());
}

// A ray file whose rays cannot all be started is loaded as it is, and the loss is told.
void RayCommandsTest::unstartableBundleIsTold_data() {
    QTest::addColumn<double>("stepY");
    QTest::addColumn<long double>("angle");
    QTest::addColumn<QString>("message");  // "" none
    QTest::newRow("every ray starts") << 1.0 << 45.0L << "";
    QTest::newRow("the turn is beyond the reals")
        << 1.0 << 1.18e4932L
        << "Лучей пучка, которые нельзя начать, 3 из 3: их начало или направление выходит за "
           "пределы чисел";
}

void RayCommandsTest::unstartableBundleIsTold() {
    QFETCH(double, stepY);
    QFETCH(long double, angle);
    QFETCH(QString, message);
    PRayParm p = StartRayParm();
    p.StepY = stepY;
    p.AlRay = angle;
    QVERIFY(SaveRayFile(Path("b.RAY").toStdString(), p));
    BoxSeen box;
    std::vector<ModalStep> steps{ChooseFile(Path("b.RAY"))};
    if (!message.isEmpty()) steps.push_back(Answer(QMessageBox::Ok, &box));
    ModalSequence user(std::move(steps));
    Trigger(*win_, cm_ReadRay);
    QVERIFY(user.finished());
    QCOMPARE(box.text, message);
    QVERIFY(SameRayParm(RP, p));
}

QTEST_MAIN(RayCommandsTest)
#include "ray_commands_test.moc"
