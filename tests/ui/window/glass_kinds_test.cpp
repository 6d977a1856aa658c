// SPDX-License-Identifier: GPL-3.0-or-later
// The glass polygon and the round glass in the window, as a user makes them: chosen in the
// component choice, made through their dialogs, edited from the element panel, each change
// one step of "Правка" that undo takes back; the buffer keeps the last values.

#include <QtTest>

#include "scene/polygon.h"
#include "scene/round_glass.h"
#include "ui/dialogs/lumo_dialogs.h"
#include "window_fixture.h"

using namespace lumo::test;

namespace {

double D(HReal v) { return static_cast<double>(v); }

// The value a row's field edits in a component of its kind.
double Edited(const Lumo& e, const QString& field) {
    if (const auto* p = dynamic_cast<const TPolygon*>(&e)) {
        if (field == QLatin1String("x1")) return D(p->Data.Corners[0].X);
        if (field == QLatin1String("y3")) return D(p->Data.Corners[2].Y);
        if (field == QLatin1String("glass")) return p->Ind;
    }
    if (const auto* r = dynamic_cast<const TRoundGlass*>(&e)) {
        if (field == QLatin1String("rad")) return D(r->Data.Rad);
        if (field == QLatin1String("chord")) return D(r->Data.Chord);
        if (field == QLatin1String("glass")) return r->Ind;
    }
    return NAN;
}

}  // namespace

class GlassKindsTest : public QObject {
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

void GlassKindsTest::madeEditedAndUndone_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("made");    // field typed when it is made
    QTest::addColumn<QString>("edited");  // field typed when it is edited
    QTest::addColumn<double>("to");       // and what is typed there
    QTest::newRow("polygon") << id_Polygon << int(det_Polygon) << "МНОГОУГОЛЬНИК"
                             << "x1"
                             << "y3" << 80.0;
    QTest::newRow("round glass") << id_Round << int(det_Round) << "КРУГ"
                                 << "rad"
                                 << "chord" << -7.0;
}

void GlassKindsTest::madeEditedAndUndone() {
    QFETCH(int, choice);
    QFETCH(int, kind);
    QFETCH(QString, dialog);
    QFETCH(QString, made);
    QFETCH(QString, edited);
    QFETCH(double, to);
    TLumoApp& root = win_->Scene();
    QString shown;
    {
        ModalSequence user(
            {Press(choice), FillAndPress({{made, "40"}, {"glass", "12"}}, 1, &shown)});
        Trigger(*win_, cm_NewEl);
        QVERIFY(user.finished());
    }
    QCOMPARE(shown, dialog);
    QCOMPARE(root.GetCount(), 1);
    QCOMPARE(int(root.GetEl(0)->Deter), kind);
    QCOMPARE(Edited(*root.GetEl(0), made), 40.0);
    QCOMPARE(Edited(*root.GetEl(0), "glass"), 12.0);
    QCOMPARE(D(root.GetEl(0)->Coord.X), 300.0);
    QCOMPARE(D(root.GetEl(0)->Coord.Y), 200.0);
    QVERIFY(root.Component(0)->GetCount() > 0);

    // Turned on the element panel, then edited from it: the turn stays.
    {
        ModalSequence user({FillAndPress({{"id103", "25"}}, 1)});
        ClickElement(*win_, 0);
        QVERIFY(user.finished());
    }
    QCOMPARE(D(root.GetEl(0)->Coord.A), 25.0);
    {
        ModalSequence user({Press(id_Edit), FillAndPress({{edited, QString::number(to)}}, 1)});
        ClickElement(*win_, 0);
        QVERIFY(user.finished());
    }
    QCOMPARE(root.GetCount(), 1);
    QCOMPARE(Edited(*root.GetEl(0), edited), to);
    QCOMPARE(Edited(*root.GetEl(0), made), 40.0);
    QCOMPARE(D(root.GetEl(0)->Coord.A), 25.0);

    // Undo takes the edit back, then the turn, then the element.
    win_->History().Undo();
    QCOMPARE(Edited(*root.GetEl(0), made), 40.0);
    QVERIFY(Edited(*root.GetEl(0), edited) != to);
    win_->History().Undo();
    QCOMPARE(D(root.GetEl(0)->Coord.A), 0.0);
    win_->History().Undo();
    QCOMPARE(root.GetCount(), 0);
    win_->History().Redo();
    QCOMPARE(root.GetCount(), 1);
    QCOMPARE(Edited(*root.GetEl(0), made), 40.0);

    // The next one made starts from the last values shown.
    {
        ModalSequence user({Press(choice), Press(1)});
        Trigger(*win_, cm_NewEl);
        QVERIFY(user.finished());
    }
    QCOMPARE(root.GetCount(), 2);
    QCOMPARE(Edited(*root.GetEl(0), edited), to);
}

QTEST_MAIN(GlassKindsTest)
#include "glass_kinds_test.moc"
