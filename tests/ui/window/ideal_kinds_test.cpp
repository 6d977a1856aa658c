// SPDX-License-Identifier: GPL-3.0-or-later
// The thin lens and the ideal mirror in the window, as a user makes them: chosen in the
// component choice, made through their dialogs, turned and edited from the element panel, each
// change one step of "Правка" that undo takes back; the next one starts from the last values.

#include <QtTest>

#include "scene/ideal_elements.h"
#include "ui/dialogs/lumo_dialogs.h"
#include "window_fixture.h"

using namespace lumo::test;

namespace {

double D(HReal v) { return static_cast<double>(v); }

const PIdealBuf& DataOf(const Lumo& e) { return dynamic_cast<const TIdealElement&>(e).Data; }

}  // namespace

class IdealKindsTest : public QObject {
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

    void madeEditedAndUndone_data();
    void madeEditedAndUndone();

private:
    std::unique_ptr<TWin> win_;
};

void IdealKindsTest::madeEditedAndUndone_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("thin lens") << id_ThinLens << int(det_ThinLens) << "ТОНКАЯ ЛИНЗА";
    QTest::newRow("ideal mirror") << id_IdealMirror << int(det_IdealMirror) << "ИДЕАЛЬНОЕ ЗЕРКАЛО";
}

void IdealKindsTest::madeEditedAndUndone() {
    QFETCH(int, choice);
    QFETCH(int, kind);
    QFETCH(QString, dialog);
    TLumoApp& root = win_->Scene();
    QString shown;
    {
        ModalSequence user({Press(choice), FillAndPress({{"id101", "-120"}}, 1, &shown)});
        Trigger(*win_, cm_NewEl);
        QVERIFY(user.finished());
    }
    QCOMPARE(shown, dialog);
    QCOMPARE(root.GetCount(), 1);
    QCOMPARE(int(root.GetEl(0)->Deter), kind);
    QCOMPARE(D(DataOf(*root.GetEl(0)).F), -120.0);
    QCOMPARE(D(DataOf(*root.GetEl(0)).D), 150.0);
    QCOMPARE(D(root.GetEl(0)->Coord.X), 300.0);
    QCOMPARE(D(root.GetEl(0)->Coord.Y), 150.0);

    // Turned on the element panel, then edited from it: the turn stays.
    {
        ModalSequence user({FillAndPress({{"id103", "25"}}, 1)});
        ClickElement(*win_, 0);
        QVERIFY(user.finished());
    }
    QCOMPARE(D(root.GetEl(0)->Coord.A), 25.0);
    {
        ModalSequence user({Press(id_Edit), FillAndPress({{"id102", "90"}}, 1)});
        ClickElement(*win_, 0);
        QVERIFY(user.finished());
    }
    QCOMPARE(root.GetCount(), 1);
    QCOMPARE(D(DataOf(*root.GetEl(0)).D), 90.0);
    QCOMPARE(D(DataOf(*root.GetEl(0)).F), -120.0);
    QCOMPARE(D(root.GetEl(0)->Coord.A), 25.0);

    // Undo takes the edit back, then the turn, then the element.
    win_->History().Undo();
    QCOMPARE(D(DataOf(*root.GetEl(0)).D), 150.0);
    win_->History().Undo();
    QCOMPARE(D(root.GetEl(0)->Coord.A), 0.0);
    win_->History().Undo();
    QCOMPARE(root.GetCount(), 0);
    win_->History().Redo();
    QCOMPARE(root.GetCount(), 1);
    QCOMPARE(D(DataOf(*root.GetEl(0)).F), -120.0);

    // The next one made starts from the last values shown.
    {
        ModalSequence user({Press(choice), Press(1)});
        Trigger(*win_, cm_NewEl);
        QVERIFY(user.finished());
    }
    QCOMPARE(root.GetCount(), 2);
    QCOMPARE(D(DataOf(*root.GetEl(0)).D), 90.0);
}

QTEST_MAIN(IdealKindsTest)
#include "ideal_kinds_test.moc"
