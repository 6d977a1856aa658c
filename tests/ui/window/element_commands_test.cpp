// SPDX-License-Identifier: GPL-3.0-or-later
// Creating, editing, placing and deleting components through the menu, the mouse and the
// dialogs, with the three parameter buffers.

#include <QtTest>

#include "window_fixture.h"

using namespace lumo::test;

namespace {

double D(HReal v) { return static_cast<double>(v); }

}  // namespace

class ElementCommandsTest : public QObject {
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

    void create_data();
    void create();
    void choiceClosedOrCancelled_data();
    void choiceClosedOrCancelled();
    void lensPlacedAtItsPointWhateverTheClick();
    void editAccepted_data();
    void editAccepted();
    void editCancelledStillFillsTheBuffer();
    void editedElementKeepsItsPlace();
    void panelOkMovesAndTurns();
    void panelEditKeepsTheNewPlacement();
    void deleteAsks_data();
    void deleteAsks();

private:
    std::unique_ptr<TWin> win_;
};

void ElementCommandsTest::create_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPointF>("place");
    QTest::addColumn<int>("beepsAfter");

    QTest::newRow("plate accepted")
        << 121 << "ЧЕТЫРЁХУГОЛЬНИК" << true << int(det_Plate) << QPointF(100, 100) << 0;
    QTest::newRow("plate cancelled") << 121 << "ЧЕТЫРЁХУГОЛЬНИК" << false << 0 << QPointF() << 0;
    QTest::newRow("lens accepted")
        << 122 << "ЛИНЗА" << true << int(det_Lens) << QPointF(300, 150) << 1;
    QTest::newRow("lens cancelled") << 122 << "ЛИНЗА" << false << 0 << QPointF() << 0;
    QTest::newRow("mirror accepted")
        << 124 << "СФЕРИЧЕСКОЕ ЗЕРКАЛО" << true << int(det_SferMir) << QPointF(300, 150) << 1;
    QTest::newRow("mirror cancelled")
        << 124 << "СФЕРИЧЕСКОЕ ЗЕРКАЛО" << false << 0 << QPointF() << 0;
}

void ElementCommandsTest::create() {
    QFETCH(int, choice);
    QFETCH(QString, dialog);
    QFETCH(bool, accept);
    QFETCH(int, kind);
    QFETCH(QPointF, place);
    QFETCH(int, beepsAfter);

    QString choiceName, paramsName;
    ModalSequence user({Press(choice, &choiceName), Press(accept ? 1 : 2, &paramsName)});
    Trigger(*win_, cm_NewEl);
    QVERIFY(user.finished());
    QCOMPARE(choiceName, QStringLiteral("THGMENU"));
    QCOMPARE(paramsName, dialog);
    QCOMPARE(FlagSave, !accept);  // a new element cancelled is no change
    QCOMPARE(beeps, beepsAfter);

    TLumoApp& root = win_->Scene();
    if (!accept) {
        QCOMPARE(root.GetCount(), 0);
        QCOMPARE(CountPixels(win_->Canvas().Image(), qRgb(0, 0, 0)), 0);
        return;
    }
    QCOMPARE(root.GetCount(), 1);
    const Lumo* e = root.GetEl(0);
    QCOMPARE(int(e->Deter), kind);
    QCOMPARE(D(e->Coord.X), place.x());
    QCOMPARE(D(e->Coord.Y), place.y());
    QCOMPARE(D(e->Coord.A), 0.0);
    // Built from the start values of its buffer, and drawn by the repaint that follows.
    if (kind == det_Plate) {
        const auto* plate = dynamic_cast<const TPlate*>(e);
        QVERIFY(plate);
        const P4Angle& da = plate->Da;
        QCOMPARE(D(da.X3), 200.0);
        QCOMPARE(D(da.Y3), 50.0);
        QCOMPARE(int(da.Ind), 2);
        // The 200 by 50 rectangle with its corner (0, 0) at pixel (100, 100).
        QVERIFY(CountPixels(win_->Canvas().Image(), qRgb(0, 0, 0), QRect(110, 99, 180, 3)) >= 180);
        QVERIFY(CountPixels(win_->Canvas().Image(), qRgb(0, 0, 0), QRect(110, 149, 180, 3)) >= 180);
    } else if (kind == det_Lens) {
        const auto* lens = dynamic_cast<const TLens*>(e);
        QVERIFY(lens);
        const PLensBuf& d = lens->Data;
        QCOMPARE(D(d.Rad1), 200.0);
        QCOMPARE(D(d.Rad2), -150.0);
        QCOMPARE(D(d.Dist), 70.0);
        QCOMPARE(D(d.Dsvet), 200.0);
    } else {
        const auto* m = dynamic_cast<const TSferMirror*>(e);
        QVERIFY(m);
        QCOMPARE(D(m->Rad), 100.0);
        QCOMPARE(D(m->Al), 90.0);
    }
    QVERIFY(CountPixels(win_->Canvas().Image(), qRgb(0, 0, 0)) > 100);
    QCOMPARE(CountForeignPixels(win_->Canvas().Image()), 0);
}

// Escape on the choice creates nothing and does not repaint (a ray drawn before stays); its
// "Отмена" button creates nothing and repaints.
void ElementCommandsTest::choiceClosedOrCancelled_data() {
    QTest::addColumn<bool>("escape");
    QTest::addColumn<bool>("raysAfter");
    QTest::newRow("Escape") << true << true;
    QTest::newRow("Отмена") << false << false;
}

void ElementCommandsTest::choiceClosedOrCancelled() {
    QFETCH(bool, escape);
    QFETCH(bool, raysAfter);
    Trigger(*win_, cm_Ray);
    QVERIFY(CountRayPixels(win_->Canvas().Image()) > 0);
    ModalSequence user(
        {escape ? ModalStep([](QWidget* w) { PressKey(w, Qt::Key_Escape); }) : Press(126)});
    Trigger(*win_, cm_NewEl);
    QVERIFY(user.finished());
    QCOMPARE(win_->Scene().GetCount(), 0);
    QVERIFY(FlagSave);
    QCOMPARE(CountRayPixels(win_->Canvas().Image()) > 0, raysAfter);
}

void ElementCommandsTest::lensPlacedAtItsPointWhateverTheClick() {
    ModalSequence user({Press(122), Press(1)});
    QTest::mouseClick(&win_->Canvas(), Qt::RightButton, {}, QPoint(700, 500));
    QVERIFY(user.finished());
    QCOMPARE(win_->Scene().GetCount(), 1);
    QCOMPARE(D(win_->Scene().GetEl(0)->Coord.X), 300.0);
    QCOMPARE(D(win_->Scene().GetEl(0)->Coord.Y), 150.0);
}

// Through the panel's "Редактировать": the element is rebuilt from the accepted values at its
// old place, the buffer keeps them, lenses and mirrors beep.
void ElementCommandsTest::editAccepted_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beepsAfter");
    QTest::newRow("plate corner") << int(det_Plate) << "id107"
                                  << "300" << 0;
    QTest::newRow("lens radius") << int(det_Lens) << "id101"
                                 << "250" << 1;
    QTest::newRow("mirror radius") << int(det_SferMir) << "id101"
                                   << "120" << 1;
}

void ElementCommandsTest::editAccepted() {
    QFETCH(int, kind);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(int, beepsAfter);
    TLumoApp& root = win_->Scene();
    const PCoord at{400, 300, 30};
    if (kind == det_Plate) AddPlate(root, at);
    if (kind == det_Lens) AddLens(root, at);
    if (kind == det_SferMir) AddMirror(root, at);
    win_->ReDrawMenu();

    ModalSequence user({Press(id_Edit), FillAndPress({{field, text}}, 1)});
    ClickElement(*win_, 0);
    QVERIFY(user.finished());
    QVERIFY(!FlagSave);
    QCOMPARE(beeps, beepsAfter);
    QCOMPARE(root.GetCount(), 1);
    const Lumo* e = root.GetEl(0);
    QCOMPARE(int(e->Deter), kind);
    QCOMPARE(D(e->Coord.X), 400.0);
    QCOMPARE(D(e->Coord.Y), 300.0);
    QCOMPARE(D(e->Coord.A), 30.0);
    const double value = text.toDouble();
    if (const auto* plate = dynamic_cast<const TPlate*>(e); kind == det_Plate) {
        QVERIFY(plate);
        QCOMPARE(D(plate->Da.X3), value);
        QCOMPARE(D(LastValues<TPlate>().X3), value);
    } else if (const auto* mirror = dynamic_cast<const TSferMirror*>(e); kind == det_SferMir) {
        QVERIFY(mirror);
        QCOMPARE(D(mirror->Rad), value);
        QCOMPARE(D(LastValues<TSferMirror>().Rad), value);
    } else {
        const auto* lens = dynamic_cast<const TLens*>(e);
        QVERIFY(lens);
        QCOMPARE(D(lens->Data.Rad1), value);
        QCOMPARE(D(LastValues<TLens>().Rad1), value);
    }
}

// Cancelling an edit leaves the lens, but the next new lens is built with its parameters.
void ElementCommandsTest::editCancelledStillFillsTheBuffer() {
    TLumoApp& root = win_->Scene();
    PLensBuf odd = TLens::DefaultRecord();
    odd.Rad1 = 333;
    odd.Dsvet = 120;
    AddLens(root, PCoord{600, 400, 0}, odd);
    win_->ReDrawMenu();
    {
        ModalSequence user({Press(id_Edit), Press(2)});
        ClickElement(*win_, 0);
        QVERIFY(user.finished());
    }
    QCOMPARE(root.GetCount(), 1);
    QCOMPARE(D(dynamic_cast<const TLens&>(*root.GetEl(0)).Data.Rad1), 333.0);
    QCOMPARE(beeps, 0);

    ModalSequence user({Press(122), Press(1)});
    Trigger(*win_, cm_NewEl);
    QVERIFY(user.finished());
    QCOMPARE(root.GetCount(), 2);
    QCOMPARE(D(dynamic_cast<const TLens&>(*root.GetEl(0)).Data.Rad1), 333.0);
    QCOMPARE(D(dynamic_cast<const TLens&>(*root.GetEl(0)).Data.Dsvet), 120.0);
}

// An edited element keeps its place in the list, so what it wins and loses where elements
// overlap stays as it was.
void ElementCommandsTest::editedElementKeepsItsPlace() {
    TLumoApp& root = win_->Scene();
    AddPlate(root, PCoord{100, 400, 0});
    AddLens(root, PCoord{600, 300, 0});
    win_->ReDrawMenu();
    const Lumo* before = root.GetEl(1);
    QCOMPARE(int(before->Deter), int(det_Plate));
    ModalSequence user({Press(id_Edit), FillAndPress({{"id107", "250"}}, 1)});
    ClickElement(*win_, 1);
    QVERIFY(user.finished());
    QCOMPARE(root.GetCount(), 2);
    QCOMPARE(int(root.GetEl(0)->Deter), int(det_Lens));
    QCOMPARE(int(root.GetEl(1)->Deter), int(det_Plate));
    QVERIFY(root.GetEl(1) != before);  // built anew from the accepted values
    QCOMPARE(D(dynamic_cast<const TPlate&>(*root.GetEl(1)).Da.X3), 250.0);
}

void ElementCommandsTest::panelOkMovesAndTurns() {
    TLumoApp& root = win_->Scene();
    AddPlate(root, PCoord{100, 400, 0});
    win_->ReDrawMenu();
    ModalSequence user({FillAndPress({{"id101", "500"}, {"id102", "200"}, {"id103", "45"}}, 1)});
    ClickElement(*win_, 0);
    QVERIFY(user.finished());
    const PCoord c = root.GetEl(0)->Coord;
    QCOMPARE(D(c.X), 500.0);
    QCOMPARE(D(c.Y), 200.0);
    QCOMPARE(D(c.A), 45.0);
    QVERIFY(!FlagSave);
    // Drawn at the new place, turned: the side from (0, 0) to (200, 0) runs down to the right.
    const QImage& image = win_->Canvas().Image();
    QVERIFY(CountPixels(image, qRgb(0, 0, 0), QRect(565, 265, 6, 6)) > 0);
    QCOMPARE(CountPixels(image, qRgb(0, 0, 0), QRect(90, 390, 220, 70)), 0);
}

void ElementCommandsTest::panelEditKeepsTheNewPlacement() {
    TLumoApp& root = win_->Scene();
    AddLens(root, PCoord{300, 150, 0});
    win_->ReDrawMenu();
    ModalSequence user({FillAndPress({{"id101", "650"}}, id_Edit), Press(1)});
    ClickElement(*win_, 0);
    QVERIFY(user.finished());
    QCOMPARE(root.GetCount(), 1);
    QCOMPARE(D(root.GetEl(0)->Coord.X), 650.0);
    QCOMPARE(D(root.GetEl(0)->Coord.Y), 150.0);
}

void ElementCommandsTest::deleteAsks_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes deletes") << true;
    QTest::newRow("No keeps") << false;
}

void ElementCommandsTest::deleteAsks() {
    QFETCH(bool, yes);
    TLumoApp& root = win_->Scene();
    AddPlate(root, PCoord{100, 400, 0});
    TakeAsSaved(*win_);
    win_->ReDrawMenu();
    BoxSeen box;
    ModalSequence user({Press(id_Del), Answer(yes ? QMessageBox::Yes : QMessageBox::No, &box)});
    ClickElement(*win_, 0);
    QVERIFY(user.finished());
    QCOMPARE(box.text, QStringLiteral("Вы хотите уничтожить элемент !  Вы уверены ?"));
    QCOMPARE(box.title, QStringLiteral("Внимание !"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(root.GetCount(), yes ? 0 : 1);
    QCOMPARE(FlagSave, !yes);  // answering No changed nothing
    QCOMPARE(CountPixels(win_->Canvas().Image(), qRgb(0, 0, 0)) > 0, !yes);
}

QTEST_MAIN(ElementCommandsTest)
#include "element_commands_test.moc"
