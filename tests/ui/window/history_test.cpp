// SPDX-License-Identifier: GPL-3.0-or-later
// The menu "Правка": every user action that changes the scheme or the bundle is one step,
// taken back and made again whole, with the screen as it was; the save question follows the
// document, so what changed nothing, or was taken back to the saved state, asks nothing.

#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>
#include <optional>

#include "foundation/glass_table.h"
#include "persistence/ray_file.h"
#include "scene/scene_load.h"
#include "window_fixture.h"

using namespace lumo::test;

namespace {

// What a step changes: the scheme as its file would hold it, the bundle, the picture.
struct State {
    QByteArray scene;
    PRayParm bundle;
    QImage canvas;
};

State StateOf(TWin& win) { return {SceneBytes(win.Scene()), RP, win.Canvas().Image().copy()}; }

bool SameRecord(const PRayParm& a, const PRayParm& b) {
    return EncodeRayParm(a) == EncodeRayParm(b);
}

}  // namespace

class HistoryTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        ResetProgramState();
        QVERIFY(dir_.emplace().isValid());
        win_ = OpenWindow();
        QVERIFY(win_);
        // A saved scheme: the plate at index 1, the lens at index 0.
        AddPlate(win_->Scene(), PCoord{100, 400, 0});
        AddLens(win_->Scene(), PCoord{600, 300, 0});
        TakeAsSaved(*win_);
        win_->ReDrawMenu();
    }
    void cleanup() {
        win_.reset();
        dir_.reset();
        ResetProgramState();
    }

    void emptyHistory();
    void everyChangeIsOneStep_data();
    void everyChangeIsOneStep();
    void nothingChangedLeavesNoStep_data();
    void nothingChangedLeavesNoStep();
    void undoAllTheWayAndRedoAll();
    void newSchemeAndOpenStartANewHistory_data();
    void newSchemeAndOpenStartANewHistory();
    void closingAfterUndoingToTheSavedStateAsksNothing();
    void theSavedStateIsTheLastSave();
    void dragWhoseReleaseNeverCameIsAStep();
    void shortcutsUndoAndRedo();

private:
    // Runs the user action of a row.
    void Act(const QString& action);
    QString Path(const QString& name) const { return dir_->filePath(name); }

    std::optional<QTemporaryDir> dir_;
    std::unique_ptr<TWin> win_;
};

void HistoryTest::Act(const QString& action) {
    TLumoApp& root = win_->Scene();
    QWidget* canvas = &win_->Canvas();
    const QPoint plate = PickPoint(root, 1), lens = PickPoint(root, 0);
    QVERIFY(plate.x() >= 0 && lens.x() >= 0);
    if (action == "create") {
        ModalSequence user({Press(id_SferMir), Press(1)});
        Trigger(*win_, cm_NewEl);
        QVERIFY(user.finished());
    } else if (action == "drag with turns") {
        QTest::mousePress(canvas, Qt::LeftButton, {}, plate);
        QTest::mouseMove(canvas, plate + QPoint(30, 20));
        QTest::mousePress(canvas, Qt::RightButton, {}, plate + QPoint(30, 20));
        QTest::mouseRelease(canvas, Qt::RightButton, {}, plate + QPoint(30, 20));
        QTest::mousePress(canvas, Qt::RightButton, {}, plate + QPoint(30, 20));
        QTest::mouseRelease(canvas, Qt::RightButton, {}, plate + QPoint(30, 20));
        QTest::mouseMove(canvas, plate + QPoint(60, 45));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, plate + QPoint(61, 47));
    } else if (action == "panel") {
        ModalSequence user({FillAndPress({{"id101", "450"}, {"id103", "30"}}, 1)});
        QTest::mouseClick(canvas, Qt::LeftButton, {}, plate);
        QVERIFY(user.finished());
    } else if (action == "parameter dialog") {
        ModalSequence user({Press(id_Edit), FillAndPress({{"id101", "250"}}, 1)});
        QTest::mouseClick(canvas, Qt::LeftButton, {}, lens);
        QVERIFY(user.finished());
    } else if (action == "panel, then dialog" || action == "panel, dialog cancelled") {
        const bool accept = action == "panel, then dialog";
        ModalSequence user({FillAndPress({{"id101", "650"}}, id_Edit),
                            FillAndPress({{"id101", "250"}}, accept ? 1 : 2)});
        QTest::mouseClick(canvas, Qt::LeftButton, {}, lens);
        QVERIFY(user.finished());
    } else if (action == "delete") {
        ModalSequence user({Press(id_Del), Answer(QMessageBox::Yes)});
        QTest::mouseClick(canvas, Qt::LeftButton, {}, plate);
        QVERIFY(user.finished());
    } else if (action == "bundle dialog") {
        ModalSequence user({FillAndPress({{"id104", "5"}, {"id106", "12.5"}}, 1)});
        Trigger(*win_, cm_RayDial);
        QVERIFY(user.finished());
    } else if (action == "ray drag") {
        const QPoint from(8, 6), to(120, 60);  // empty space, away from both elements
        QTest::mousePress(canvas, Qt::LeftButton, {}, from);
        QTest::mouseMove(canvas, to);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
    } else if (action.startsWith("ray file")) {
        PRayParm p = StartRayParm();
        if (action == "ray file, the angle step alone") {
            p.StepAl = 0.25L;
        } else if (action == "ray file, violet alone") {
            p.ColMas[RayColorCount] = 1;
        } else {
            p.KolvoRays = 7;
            p.AlRay = -20;
        }
        QVERIFY(SaveRayFile(Path("b.RAY").toStdString(), p));
        ModalSequence user({ChooseFile(Path("b.RAY"))});
        Trigger(*win_, cm_ReadRay);
        QVERIFY(user.finished());
    } else {
        QFAIL("unknown action");
    }
}

void HistoryTest::emptyHistory() {
    QVERIFY(!win_->History().UndoAction()->isEnabled());
    QVERIFY(!win_->History().RedoAction()->isEnabled());
    QCOMPARE(win_->History().UndoAction()->text(), QStringLiteral("Отменить"));
    QCOMPARE(win_->History().RedoAction()->text(), QStringLiteral("Повторить"));
    const State before = StateOf(*win_);
    win_->History().Undo();
    win_->History().Redo();
    QCOMPARE(StateOf(*win_).scene, before.scene);
}

void HistoryTest::everyChangeIsOneStep_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("ofTheScheme");  // false: of the bundle, which no scene file holds
    QTest::newRow("create") << "create"
                            << "создание элемента" << true;
    QTest::newRow("drag with turns") << "drag with turns"
                                     << "перемещение элемента" << true;
    QTest::newRow("panel") << "panel"
                           << "изменение положения элемента" << true;
    QTest::newRow("parameter dialog") << "parameter dialog"
                                      << "изменение параметров элемента" << true;
    QTest::newRow("panel, then dialog") << "panel, then dialog"
                                        << "изменение параметров элемента" << true;
    QTest::newRow("panel, dialog cancelled") << "panel, dialog cancelled"
                                             << "изменение положения элемента" << true;
    QTest::newRow("delete") << "delete"
                            << "удаление элемента" << true;
    QTest::newRow("bundle dialog") << "bundle dialog"
                                   << "изменение параметров пучка" << false;
    QTest::newRow("ray drag") << "ray drag"
                              << "изменение параметров пучка" << false;
    QTest::newRow("ray file") << "ray file"
                              << "чтение файла лучей" << false;
    // A bundle that differs in nothing else is still another bundle.
    QTest::newRow("ray file, the angle step alone") << "ray file, the angle step alone"
                                                    << "чтение файла лучей" << false;
    QTest::newRow("ray file, violet alone") << "ray file, violet alone"
                                            << "чтение файла лучей" << false;
}

void HistoryTest::everyChangeIsOneStep() {
    QFETCH(QString, action);
    QFETCH(QString, step);
    QFETCH(bool, ofTheScheme);
    const State before = StateOf(*win_);
    Act(action);
    if (QTest::currentTestFailed()) return;
    WaitForTrace(*win_);  // a ray drag launches the bundle at its release
    const State after = StateOf(*win_);
    QCOMPARE(win_->History().Stack().count(), 1);
    QCOMPARE(win_->History().UndoAction()->text(), "Отменить: " + step);
    QVERIFY(win_->History().UndoAction()->isEnabled());
    QCOMPARE(after.scene != before.scene, ofTheScheme);
    QCOMPARE(!SameRecord(after.bundle, before.bundle), !ofTheScheme);
    QCOMPARE(FlagSave, !ofTheScheme);

    win_->History().Undo();
    const State undone = StateOf(*win_);
    QCOMPARE(undone.scene, before.scene);
    QVERIFY(SameRecord(undone.bundle, before.bundle));
    QVERIFY(FlagSave);  // back to the saved scheme
    QCOMPARE(win_->History().RedoAction()->text(), "Повторить: " + step);
    QVERIFY(!win_->History().UndoAction()->isEnabled());
    // The screen is the scheme as it was: elements only, repainted (the bundle's steps draw
    // nothing, as their commands do not).
    QCOMPARE(undone.canvas, before.canvas);

    win_->History().Redo();
    const State redone = StateOf(*win_);
    QCOMPARE(redone.scene, after.scene);
    QVERIFY(SameRecord(redone.bundle, after.bundle));
    QCOMPARE(FlagSave, !ofTheScheme);
    if (ofTheScheme) {
        // Drawn as after a repaint of the changed scheme.
        win_->ReDrawMenu();
        QCOMPARE(redone.canvas, win_->Canvas().Image());
    }
    QCOMPARE(win_->History().UndoAction()->text(), "Отменить: " + step);
}

// Nothing changed: no step, and nothing to be asked about.
void HistoryTest::nothingChangedLeavesNoStep_data() {
    QTest::addColumn<QString>("click");  // which element: "plate", "lens", or "" for none
    QTest::addColumn<QStringList>("answers");
    QTest::newRow("panel cancelled") << "plate" << QStringList{"2"};
    QTest::newRow("panel accepted untouched") << "plate" << QStringList{"1"};
    QTest::newRow("dialog accepted untouched") << "lens" << QStringList{"201", "1"};
    QTest::newRow("dialog cancelled") << "lens" << QStringList{"201", "2"};
    QTest::newRow("delete answered No") << "plate" << QStringList{"202", "No"};
    QTest::newRow("new element cancelled") << "" << QStringList{"122", "2"};
    QTest::newRow("bundle dialog accepted untouched") << "bundle" << QStringList{"1"};
}

void HistoryTest::nothingChangedLeavesNoStep() {
    QFETCH(QString, click);
    QFETCH(QStringList, answers);
    std::vector<ModalStep> steps;
    for (const QString& a : answers)
        steps.push_back(a == "No" ? Answer(QMessageBox::No) : Press(a.toInt()));
    const State before = StateOf(*win_);
    {
        ModalSequence user(std::move(steps));
        if (click == "plate" || click == "lens")
            QTest::mouseClick(&win_->Canvas(), Qt::LeftButton, {},
                              PickPoint(win_->Scene(), click == "plate" ? 1 : 0));
        else if (click == "bundle")
            Trigger(*win_, cm_RayDial);
        else
            Trigger(*win_, cm_NewEl);
        QVERIFY(user.finished());
    }
    QCOMPARE(win_->History().Stack().count(), 0);
    QVERIFY(!win_->History().UndoAction()->isEnabled());
    QCOMPARE(StateOf(*win_).scene, before.scene);
    QVERIFY(FlagSave);
}

// From the saved scheme through every kind of step, back to the empty scheme step by step,
// and forward again to the end.
void HistoryTest::undoAllTheWayAndRedoAll() {
    win_->Files().FileNew();
    QCOMPARE(win_->Scene().GetCount(), 0);
    std::vector<State> states{StateOf(*win_)};
    // As in every row: the plate at index 1, the lens at index 0.
    for (const int kind : {id_Plate, id_Lens}) {
        ModalSequence user({Press(kind), Press(1)});
        Trigger(*win_, cm_NewEl);
        QVERIFY(user.finished());
        states.push_back(StateOf(*win_));
    }
    for (const char* action :
         {"drag with turns", "panel", "parameter dialog", "bundle dialog", "delete"}) {
        Act(action);
        if (QTest::currentTestFailed()) return;
        states.push_back(StateOf(*win_));
    }
    QCOMPARE(win_->History().Stack().count(), int(states.size()) - 1);
    for (int i = int(states.size()) - 2; i >= 0; --i) {
        win_->History().Undo();
        QCOMPARE(StateOf(*win_).scene, states[std::size_t(i)].scene);
        QVERIFY(SameRecord(RP, states[std::size_t(i)].bundle));
    }
    QCOMPARE(win_->Scene().GetCount(), 0);
    QVERIFY(FlagSave);
    for (std::size_t i = 1; i < states.size(); ++i) {
        win_->History().Redo();
        QCOMPARE(StateOf(*win_).scene, states[i].scene);
        QVERIFY(SameRecord(RP, states[i].bundle));
    }
    QVERIFY(!win_->History().RedoAction()->isEnabled());
    QVERIFY(!FlagSave);
}

void HistoryTest::newSchemeAndOpenStartANewHistory_data() {
    QTest::addColumn<int>("command");
    QTest::newRow("Новая схема") << cm_HFileNew;
    QTest::newRow("Считать файл") << cm_HFileOpen;
}

void HistoryTest::newSchemeAndOpenStartANewHistory() {
    QFETCH(int, command);
    QFile file(Path("s.lum"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(SceneBytes(win_->Scene()));
    file.close();
    Act("delete");
    QCOMPARE(win_->History().Stack().count(), 1);
    {
        std::vector<ModalStep> steps{Answer(QMessageBox::No)};
        if (command == cm_HFileOpen) steps.push_back(ChooseFile(Path("s.lum")));
        ModalSequence user(std::move(steps));
        Trigger(*win_, command);
        QVERIFY(user.finished());
    }
    QCOMPARE(win_->History().Stack().count(), 0);
    QVERIFY(!win_->History().UndoAction()->isEnabled());
    QVERIFY(!win_->History().RedoAction()->isEnabled());
    QVERIFY(FlagSave);
}

void HistoryTest::closingAfterUndoingToTheSavedStateAsksNothing() {
    Act("drag with turns");
    Act("parameter dialog");
    QVERIFY(!FlagSave);
    win_->History().Undo();
    win_->History().Undo();
    ModalAction unexpected([](QWidget* w) {
        QTest::qFail("no question expected", __FILE__, __LINE__);
        qobject_cast<QDialog*>(w)->reject();
    });
    win_->close();
    QVERIFY(!unexpected.ran());
    QVERIFY(!win_->isVisible());
}

// Unsaved is measured against the file last written: a save in the middle of the history
// moves the point that counts as saved.
void HistoryTest::theSavedStateIsTheLastSave() {
    Act("drag with turns");
    QVERIFY(!FlagSave);
    {
        ModalSequence user({ChooseFile(Path("s.lum"))});
        QVERIFY(win_->Files().HFileSave());
        QVERIFY(user.finished());
    }
    QVERIFY(FlagSave);
    win_->History().Undo();
    QVERIFY2(!FlagSave, "the scheme before the drag is not what the file holds");
    win_->History().Redo();
    QVERIFY(FlagSave);
    Act("delete");
    QVERIFY(!FlagSave);
    win_->History().Undo();
    QVERIFY(FlagSave);
}

// The grab was lost in the middle of a drag: the next press ends it, and its move is a step.
void HistoryTest::dragWhoseReleaseNeverCameIsAStep() {
    const State before = StateOf(*win_);
    const QPoint plate = PickPoint(win_->Scene(), 1);
    win_->Drag().WMLButtonDown(plate.x(), plate.y());
    win_->Drag().WMMouseMove(plate.x() + 40, plate.y() + 30);
    win_->Drag().WMLButtonDown(900, 600);
    win_->Drag().WMLButtonUp(900, 600);
    QCOMPARE(win_->History().Stack().count(), 1);
    QCOMPARE(win_->History().UndoAction()->text(),
             QStringLiteral("Отменить: перемещение элемента"));
    win_->History().Undo();
    QCOMPARE(StateOf(*win_).scene, before.scene);
    QVERIFY(FlagSave);
}

void HistoryTest::shortcutsUndoAndRedo() {
    const State before = StateOf(*win_);
    Act("delete");
    const State after = StateOf(*win_);
    win_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(win_.get()));
    QTest::keyClick(win_->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(StateOf(*win_).scene, before.scene);
    QTest::keyClick(win_->windowHandle(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(StateOf(*win_).scene, after.scene);
    QTest::keyClick(win_->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(win_->windowHandle(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(StateOf(*win_).scene, after.scene);
}

QTEST_MAIN(HistoryTest)
#include "history_test.moc"
