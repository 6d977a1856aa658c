// SPDX-License-Identifier: GPL-3.0-or-later
// The window's remembered settings: the checkable items of "Вид", the docks' places, the
// window's size and the last folder of each file dialog survive a new window; the docks open
// docked on the right, tabbed together; a new or opened scheme starts at 1:1.

#include <QDockWidget>
#include <QtTest>
#include <optional>

#include "ui/canvas.h"
#include "ui/view_control.h"
#include "window_fixture.h"

using namespace lumo::test;

class WindowSettingsTest : public QObject {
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

    void viewItemsSurviveARestart_data();
    void viewItemsSurviveARestart();
    void docksOpenDockedOnTheRightTabbed();
    void dockPlacesSurviveARestart();
    void windowSizeSurvivesARestart();
    void eachFileDialogOpensInItsLastFolder();
    void aNewOrOpenedSchemeStartsAtOneToOne_data();
    void aNewOrOpenedSchemeStartsAtOneToOne();

private:
    // A new window as the program starts it again: no start-up file.
    void Restart() {
        win_.reset();
        FileName.clear();
        win_ = OpenWindow();
        QVERIFY(win_);
    }
    QString Path(const QString& name) const { return dir_->filePath(name); }

    std::optional<QTemporaryDir> dir_;
    std::unique_ptr<TWin> win_;
};

void WindowSettingsTest::viewItemsSurviveARestart_data() {
    QTest::addColumn<QString>("item");
    for (const char* item :
         {"Сетка", "Трассировать при перемещении", "Инспектор луча", "Фокус пучка", "Линейка",
          "Список элементов", "Спектральные цвета", "Лучи до края", "Нормали и углы"})
        QTest::newRow(item) << QString::fromUtf8(item);
}

// Off at the first start; on after a restart once it was turned on; off again likewise.
void WindowSettingsTest::viewItemsSurviveARestart() {
    QFETCH(QString, item);
    QAction* action = ViewItem(*win_, item);
    QVERIFY(action);
    QVERIFY(action->isCheckable());
    QVERIFY(!action->isChecked());
    action->trigger();
    QVERIFY(action->isChecked());
    Restart();
    QVERIFY(ViewItem(*win_, item)->isChecked());
    ViewItem(*win_, item)->trigger();
    Restart();
    QVERIFY(!ViewItem(*win_, item)->isChecked());
}

// The three docks stand beside the canvas, never over it, in one group of tabs on the right.
void WindowSettingsTest::docksOpenDockedOnTheRightTabbed() {
    const QList<QDockWidget*> docks{win_->findChild<QDockWidget*>(QStringLiteral("rayInspector")),
                                    win_->findChild<QDockWidget*>(QStringLiteral("bundleFocus")),
                                    win_->findChild<QDockWidget*>(QStringLiteral("elementList"))};
    const int canvasWidth = win_->Canvas().width();
    for (QDockWidget* dock : docks) {
        QVERIFY(dock);
        dock->toggleViewAction()->trigger();
    }
    QCoreApplication::processEvents();
    const QRect canvas(win_->Canvas().mapTo(win_.get(), QPoint(0, 0)), win_->Canvas().size());
    int inFront = 0;
    for (QDockWidget* dock : docks) {
        QVERIFY(dock->isVisible());
        QVERIFY(!dock->isFloating());
        QCOMPARE(win_->dockWidgetArea(dock), Qt::RightDockWidgetArea);
        QCOMPARE(win_->tabifiedDockWidgets(dock).size(), 2);
        // The tab in front stands right of the canvas; the others wait behind it.
        const QRect place(dock->mapTo(win_.get(), QPoint(0, 0)), dock->size());
        if (!win_->rect().contains(place)) continue;
        ++inFront;
        QVERIFY(place.left() > canvas.right());
    }
    QCOMPARE(inFront, 1);
    // The canvas gave up the room, and no more than half the window.
    QVERIFY(win_->Canvas().width() < canvasWidth);
    QVERIFY(win_->Canvas().width() >= win_->width() / 2 - 20);
}

void WindowSettingsTest::dockPlacesSurviveARestart() {
    auto* focus = win_->findChild<QDockWidget*>(QStringLiteral("bundleFocus"));
    focus->show();
    win_->addDockWidget(Qt::LeftDockWidgetArea, focus);
    Restart();
    focus = win_->findChild<QDockWidget*>(QStringLiteral("bundleFocus"));
    QVERIFY(focus->isVisible());
    QCOMPARE(win_->dockWidgetArea(focus), Qt::LeftDockWidgetArea);
    QVERIFY(!win_->findChild<QDockWidget*>(QStringLiteral("rayInspector"))->isVisible());
}

// The size of a window closed is the next one's, and the program shows it so.
void WindowSettingsTest::windowSizeSurvivesARestart() {
    QVERIFY(!win_->PlaceRestored());
    win_->resize(820, 610);
    QTest::qWait(10);
    QVERIFY(win_->close());
    win_.reset();
    TWin next;
    QVERIFY(next.PlaceRestored());
    QCOMPARE(next.size(), QSize(820, 610));
}

// "Считать файл", "Прочитать луч" and "Сохранить рисунок…" each open in the folder their own
// dialog chose last, also in a new window.
void WindowSettingsTest::eachFileDialogOpensInItsLastFolder() {
    QVERIFY(QDir(dir_->path()).mkpath("scenes"));
    QVERIFY(QDir(dir_->path()).mkpath("bundles"));
    ModalSequence first({ChooseFile(Path("scenes/none.lum")), Answer(QMessageBox::Ok),
                         ChooseFile(Path("bundles/none.RAY")), Answer(QMessageBox::Ok)});
    Trigger(*win_, cm_HFileOpen);
    Trigger(*win_, cm_ReadRay);
    QVERIFY(first.finished());
    Restart();
    QStringList folders;
    const ModalStep seen = [&folders](QWidget* w) {
        if (auto* d = qobject_cast<QFileDialog*>(w)) folders << d->directory().absolutePath();
        CancelDialog()(w);
    };
    ModalSequence again({seen, seen});
    Trigger(*win_, cm_HFileOpen);
    Trigger(*win_, cm_ReadRay);
    QVERIFY(again.finished());
    QCOMPARE(folders, (QStringList{Path("scenes"), Path("bundles")}));
}

void WindowSettingsTest::aNewOrOpenedSchemeStartsAtOneToOne_data() {
    QTest::addColumn<int>("command");
    QTest::newRow("new") << cm_HFileNew;
    QTest::newRow("opened") << cm_HFileOpen;
}

void WindowSettingsTest::aNewOrOpenedSchemeStartsAtOneToOne() {
    QFETCH(int, command);
    AddPlate(win_->Scene(), PCoord{100, 100, 0});
    QVERIFY(win_->Document().Save(Path("one.lum").toStdString()) == SaveOutcome::Written);
    win_->View().ZoomStep(3);
    win_->View().PanFrom(10, 10);
    win_->View().PanTo(60, 40);
    QVERIFY(!win_->Canvas().View().Identity());
    std::vector<ModalStep> steps;
    if (command == cm_HFileOpen) steps.push_back(ChooseFile(Path("one.lum")));
    ModalSequence user(std::move(steps));
    Trigger(*win_, command);
    QVERIFY(user.finished());
    QVERIFY(win_->Canvas().View().Identity());
}

QTEST_MAIN(WindowSettingsTest)
#include "window_settings_test.moc"
