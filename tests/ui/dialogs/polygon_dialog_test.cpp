// SPDX-License-Identifier: GPL-3.0-or-later
// The glass polygon's dialog driven as a user drives it: corners added and removed, fields
// typed into, refusals and warnings answered.

#include "ui/dialogs/polygon_dialog.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "modal_driver.h"
#include "scene/polygon.h"

using lumo::test::MessageBoxAnswer;
using lumo::test::ModalAction;
using lumo::test::Retype;

namespace {

// The lookup goes by object name through the dialog's whole widget tree and yields null when no
// such field exists. Rows relies on that null to stop counting; the other callers use the result
// at once, so the name they pass must belong to a row being shown.
QLineEdit* Field(QWidget* dialog, const QString& name) {
    return dialog->findChild<QLineEdit*>(name);
}

QPushButton* Button(QWidget* dialog, const QString& name) {
    return dialog->findChild<QPushButton*>(name);
}

// The rows the dialog shows: its fields x1, x2, ... in turn.
int Rows(QWidget* dialog) {
    // Counting starts at x1 and stops at the first missing number, so a gap in the numbering would
    // hide the rows after it.
    int n = 0;
    while (Field(dialog, QStringLiteral("x%1").arg(n + 1))) ++n;
    return n;
}

// The three side types differ, so a test can tell which corner a new one took its type from. The
// closing side runs from (0, 80) to (0, 0), which puts its midpoint at (0, 40).
PPolygon Triangle() {
    PPolygon p;
    p.Ind = 3;
    p.Corners = {{0, 0, 1}, {100, 0, 2}, {0, 80, 3}};
    return p;
}

}  // namespace

// Each test starts from a known record, hands Run one step for each expected showing of the
// dialog, then checks the returned code and the record. Adding or removing a corner ends one
// showing and leads to another, so a step must finish with the click or key that moves the dialog
// on. The tests expect code 1 for acceptance and 2 for giving up.
class PolygonDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so the window that owns the dialogs is
    // already on screen for all of them.
    void initTestCase() {
        owner_.resize(640, 480);
        owner_.show();
    }

    void cornersAddedAndRemoved();
    void noMoreThanThirtyTwoNoFewerThanThree_data();
    void noMoreThanThirtyTwoNoFewerThanThree();
    void refusals_data();
    void refusals();
    void outlineWarns_data();
    void outlineWarns();
    void cancelKeepsTheRecord_data();
    void cancelKeepsTheRecord();

private:
    // Runs the dialog on `record`, each step acting on one showing of it in turn.
    int Run(PPolygon& record, const std::vector<std::function<void(QDialog*)>>& steps) {
        // Held by pointer because arm() appends while an earlier action is still running: the
        // vector may reallocate, but the action objects themselves stay where they are.
        std::vector<std::unique_ptr<ModalAction>> actions;
        std::size_t next = 0;
        std::function<void()> arm = [&] {
            if (next >= steps.size()) return;
            // The index is copied into the action, since `next` has moved on by the time the
            // action runs.
            const std::size_t k = next++;
            actions.push_back(std::make_unique<ModalAction>([&, k](QWidget* w) {
                auto* d = qobject_cast<QDialog*>(w);
                QVERIFY2(d != nullptr, "the modal widget is not a dialog");
                // A failed check here returns before arm(), so a wrong modal widget stops the
                // chain and no later step is armed.
                QCOMPARE(d->objectName(), QStringLiteral("МНОГОУГОЛЬНИК"));
                arm();  // the next showing is answered by the next step
                steps[k](d);
            }));
        };
        arm();
        // This blocks until the dialog is finished with, and the actions run inside the call. That
        // is why they may capture Run's locals and `steps` by reference.
        const int code = GetPolygon(&owner_, record);
        // A dialog that finishes too early leaves the next armed action unrun, and this reports
        // it. The check sits in a void lambda because QVERIFY returns without a value on failure,
        // which Run, returning int, could not do.
        for (const auto& a : actions) [&] { QVERIFY(a->ran()); }();
        return code;
    }

    QWidget owner_;
};

// "Добавить точку" puts a corner halfway along the closing side; "Удалить последнюю точку"
// takes the last away; what was typed before either stays, and the accepted record is the
// corners as shown last.
void PolygonDialogTest::cornersAddedAndRemoved() {
    PPolygon record = Triangle();
    const int code =
        Run(record, {
                        [](QDialog* d) {
                            QCOMPARE(Rows(d), 3);
                            Retype(Field(d, "x2"), "120");
                            QTest::mouseClick(Button(d, "addCorner"), Qt::LeftButton);
                        },
                        [](QDialog* d) {
                            QCOMPARE(Rows(d), 4);
                            QCOMPARE(Field(d, "x2")->text().trimmed(), QStringLiteral("120.00"));
                            // The new corner is the midpoint of (0, 80) and (0, 0), giving (0.00,
                            // 40.00), and it repeats type 3 from the corner before it.
                            QCOMPARE(Field(d, "x4")->text().trimmed(), QStringLiteral("0.00"));
                            QCOMPARE(Field(d, "y4")->text().trimmed(), QStringLiteral("40.00"));
                            QCOMPARE(Field(d, "type4")->text().trimmed(), QStringLiteral("3"));
                            // Moving corner 4 before adding a fifth shows that removal takes only
                            // the fifth: the -30 must still be in the accepted record.
                            Retype(Field(d, "x4"), "-30");
                            QTest::mouseClick(Button(d, "addCorner"), Qt::LeftButton);
                        },
                        [](QDialog* d) {
                            QCOMPARE(Rows(d), 5);
                            QTest::mouseClick(Button(d, "removeCorner"), Qt::LeftButton);
                        },
                        [](QDialog* d) {
                            QCOMPARE(Rows(d), 4);
                            Retype(Field(d, "type1"), "2");
                            QTest::mouseClick(Button(d, "id1"), Qt::LeftButton);
                        },
                    });
    QCOMPARE(code, 1);
    QCOMPARE(record.Corners.size(), std::size_t(4));
    QCOMPARE(static_cast<double>(record.Corners[1].X), 120.0);
    QCOMPARE(static_cast<double>(record.Corners[3].X), -30.0);
    QCOMPARE(static_cast<double>(record.Corners[3].Y), 40.0);
    QCOMPARE(int(record.Corners[0].T), 2);
    QCOMPARE(int(record.Corners[3].T), 3);
    QCOMPARE(int(record.Ind), 3);
}

void PolygonDialogTest::noMoreThanThirtyTwoNoFewerThanThree_data() {
    QTest::addColumn<int>("corners");
    QTest::addColumn<bool>("canAdd");
    QTest::addColumn<bool>("canRemove");
    // The rows sit on both sides of each limit: at 3 removal is off, at 4 it is on, at 31 one more
    // corner is allowed, and at 32 adding is off.
    QTest::newRow("three") << 3 << true << false;
    QTest::newRow("four") << 4 << true << true;
    QTest::newRow("thirty-one") << 31 << true << true;
    QTest::newRow("thirty-two") << 32 << false << true;
}

void PolygonDialogTest::noMoreThanThirtyTwoNoFewerThanThree() {
    QFETCH(int, corners);
    QFETCH(bool, canAdd);
    QFETCH(bool, canRemove);
    PPolygon record;
    record.Ind = 2;
    // Corners spaced evenly on a circle of radius 100 are distinct and convex, so accepting them
    // meets neither a refusal nor an outline warning. Most coordinates also have more digits than
    // a field shows: with three corners, the second has Y of about 86.6025.
    for (int k = 0; k < corners; ++k)
        record.Corners.push_back(
            {100 * std::cos(k * 2 * M_PI / corners), 100 * std::sin(k * 2 * M_PI / corners), 1});
    const PPolygon before = record;
    const int code = Run(record, {[&](QDialog* d) {
                             QCOMPARE(Rows(d), corners);
                             QCOMPARE(Button(d, "addCorner")->isEnabled(), canAdd);
                             QCOMPARE(Button(d, "removeCorner")->isEnabled(), canRemove);
                             QTest::mouseClick(Button(d, "id1"), Qt::LeftButton);
                         }});
    QCOMPARE(code, 1);
    // Untouched fields give back the very values they were shown.
    QCOMPARE(record.Corners.size(), before.Corners.size());
    for (std::size_t k = 0; k < before.Corners.size(); ++k) {
        // Compared with == because QCOMPARE on doubles allows a small difference, which could hide
        // a value altered by a trip through its displayed text.
        QVERIFY(record.Corners[k].X == before.Corners[k].X);
        QVERIFY(record.Corners[k].Y == before.Corners[k].Y);
    }
}

void PolygonDialogTest::refusals_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::newRow("letters in a corner") << "x2"
                                         << "abc"
                                         << "id1"
                                         << "Поле «X2»: введите число.";
    QTest::newRow("side type 4") << "type3"
                                 << "4"
                                 << "id1"
                                 << "Поле «Тип 3»: введите тип 1, 2 или 3.";
    QTest::newRow("glass 15") << "glass"
                              << "15"
                              << "id1"
                              << "Поле «Тип стекла»: введите номер стекла от 1 до 14.";
    // With x2 also set to 0 by the test, corner 2 becomes (0, 80), the same point as corner 3. The
    // message names the later corner's field.
    QTest::newRow("a corner on the next") << "y2"
                                          << "80"
                                          << "id1"
                                          << "Поле «X3»: точка 3 совпадает с точкой 2.";
    QTest::newRow("letters before adding") << "y1"
                                           << "x"
                                           << "addCorner"
                                           << "Поле «Y1»: введите число.";
}

// A refused field keeps the dialog open with the text as typed; the record stays as it was
// when the dialog is then cancelled.
void PolygonDialogTest::refusals() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(QString, message);
    PPolygon record = Triangle();
    const int code = Run(record, {[&](QDialog* d) {
                             // One typed field cannot make the corners coincide, as y2 alone gives
                             // (100, 80). Any further row that uses y2 would get this change too.
                             if (field == "y2") Retype(Field(d, "x2"), "0");
                             Retype(Field(d, field), typed);
                             // Must exist before the click, because the message box is modal and
                             // the click does not return until it has been answered.
                             MessageBoxAnswer answer;
                             QTest::mouseClick(Button(d, button), Qt::LeftButton);
                             QVERIFY(answer.shown());
                             QCOMPARE(answer.text(), message);
                             QVERIFY(d->isVisible());
                             QCOMPARE(Field(d, field)->text(), typed);
                             QCOMPARE(Rows(d), 3);
                             QTest::mouseClick(Button(d, "id2"), Qt::LeftButton);
                         }});
    QCOMPARE(code, 2);
    QCOMPARE(record.Corners.size(), std::size_t(3));
    // X is still 100 even in the rows that typed something else into x2.
    QCOMPARE(static_cast<double>(record.Corners[1].X), 100.0);
}

void PolygonDialogTest::outlineWarns_data() {
    QTest::addColumn<QString>("x4");
    QTest::addColumn<QString>("y4");
    QTest::addColumn<QString>("warning");
    // The triangle (0, 0), (100, 0), (0, 80) with a fourth corner between the last and first.
    QTest::newRow("convex") << "-20"
                            << "40"
                            << "";
    // At y = 40 the slanting side is at x = 50, so (30, 40) falls inside the triangle and dents
    // the outline.
    QTest::newRow("concave") << "30"
                             << "40"
                             << "Многоугольник не выпуклый.";
    // (120, 40) lies beyond the slanting side, so the new closing side back to (0, 0) cuts it near
    // (70.6, 23.5).
    QTest::newRow("self-crossing") << "120"
                                   << "40"
                                   << "Стороны многоугольника пересекаются.";
}

// An outline that is not convex is told once it is accepted, not while corners are added.
void PolygonDialogTest::outlineWarns() {
    QFETCH(QString, x4);
    QFETCH(QString, y4);
    QFETCH(QString, warning);
    PPolygon record = Triangle();
    bool shown = false;
    QString text;
    const int code =
        Run(record,
            {
                [](QDialog* d) { QTest::mouseClick(Button(d, "addCorner"), Qt::LeftButton); },
                [&](QDialog* d) {
                    Retype(Field(d, "x4"), x4);
                    Retype(Field(d, "y4"), y4);
                    // Another corner and back: nothing is told on the way.
                    QTest::mouseClick(Button(d, "addCorner"), Qt::LeftButton);
                },
                [](QDialog* d) { QTest::mouseClick(Button(d, "removeCorner"), Qt::LeftButton); },
                [&](QDialog* d) {
                    // Armed in the convex row as well, where shown() staying false is the proof
                    // that no warning came. Both results are copied out because the answer object
                    // ends with this step.
                    MessageBoxAnswer answer;
                    QTest::mouseClick(Button(d, "id1"), Qt::LeftButton);
                    shown = answer.shown();
                    text = answer.text();
                },
            });
    // A warning does not prevent acceptance: all three outlines return 1 and keep their fourth
    // corner.
    QCOMPARE(code, 1);
    QCOMPARE(shown, !warning.isEmpty());
    if (shown) QCOMPARE(text, warning);
    QCOMPARE(record.Corners.size(), std::size_t(4));
    QCOMPARE(static_cast<double>(record.Corners[3].X), x4.toDouble());
}

void PolygonDialogTest::cancelKeepsTheRecord_data() {
    // Holds either a button's object name or one of the words "Escape" and "close", which the test
    // handles separately.
    QTest::addColumn<QString>("how");
    QTest::newRow("Отмена") << "id2";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("closed") << "close";
}

// Corners added and typed, then the dialog given up: the record is as before.
void PolygonDialogTest::cancelKeepsTheRecord() {
    QFETCH(QString, how);
    PPolygon record = Triangle();
    const int code = Run(record, {
                                     [](QDialog* d) {
                                         // The typed 7 and the added corner are both carried into
                                         // the second showing, so giving up there has two changes
                                         // to discard.
                                         Retype(Field(d, "x1"), "7");
                                         QTest::mouseClick(Button(d, "addCorner"), Qt::LeftButton);
                                     },
                                     [&](QDialog* d) {
                                         if (how == "Escape")
                                             QTest::keyClick(d, Qt::Key_Escape);
                                         else if (how == "close")
                                             d->close();
                                         else
                                             QTest::mouseClick(Button(d, how), Qt::LeftButton);
                                     },
                                 });
    QCOMPARE(code, 2);
    QCOMPARE(record.Corners.size(), std::size_t(3));
    QCOMPARE(static_cast<double>(record.Corners[0].X), 0.0);
}

// The generated main creates the application object before the test object, which owner_ needs,
// being a widget. The moc include after it supplies the meta-object code for a Q_OBJECT class
// defined in a source file.
QTEST_MAIN(PolygonDialogTest)
#include "polygon_dialog_test.moc"
