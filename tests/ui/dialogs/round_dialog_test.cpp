// SPDX-License-Identifier: GPL-3.0-or-later
// The round glass's dialog driven as a user drives it: fields typed into, refusals answered.

#include "ui/dialogs/round_dialog.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "modal_driver.h"
#include "scene/round_glass.h"

using lumo::test::MessageBoxAnswer;
using lumo::test::ModalAction;
using lumo::test::Retype;

namespace {

QLineEdit* Field(QWidget* dialog, const QString& name) {
    return dialog->findChild<QLineEdit*>(name);
}

QPushButton* Button(QWidget* dialog, const QString& name) {
    return dialog->findChild<QPushButton*>(name);
}

PRoundGlass Start() {
    PRoundGlass d;
    d.Rad = 100.125L, d.Chord = 0, d.ArcType = 1, d.FlatType = 2, d.Ind = 10;
    return d;
}

}  // namespace

class RoundDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        owner_.resize(640, 480);
        owner_.show();
    }
    void typedValuesAreTaken();
    void untouchedFieldsGiveBackTheirValues();
    void refusals_data();
    void refusals();

private:
    int Run(PRoundGlass& record, const std::function<void(QDialog*)>& user) {
        ModalAction action([&](QWidget* w) {
            auto* d = qobject_cast<QDialog*>(w);
            QVERIFY2(d != nullptr, "the modal widget is not a dialog");
            QCOMPARE(d->objectName(), QStringLiteral("КРУГ"));
            QCOMPARE(d->parentWidget(), &owner_);
            user(d);
        });
        const int code = GetRoundGlass(&owner_, record);
        [&] { QVERIFY(action.ran()); }();
        return code;
    }

    QWidget owner_;
};

void RoundDialogTest::typedValuesAreTaken() {
    PRoundGlass record = Start();
    const int code = Run(record, [](QDialog* d) {
        QCOMPARE(Field(d, "rad")->text().trimmed(), QStringLiteral("100.13"));
        Retype(Field(d, "rad"), "75,5");  // a decimal comma reads as a point
        Retype(Field(d, "chord"), " -20 ");
        Retype(Field(d, "arcType"), "2");
        Retype(Field(d, "flatType"), "3");
        Retype(Field(d, "glass"), "14");
        QTest::mouseClick(Button(d, "id1"), Qt::LeftButton);
    });
    QCOMPARE(code, 1);
    QCOMPARE(static_cast<double>(record.Rad), 75.5);
    QCOMPARE(static_cast<double>(record.Chord), -20.0);
    QCOMPARE(int(record.ArcType), 2);
    QCOMPARE(int(record.FlatType), 3);
    QCOMPARE(int(record.Ind), 14);
}

// What is shown is rounded; what is given back untouched is the value itself.
void RoundDialogTest::untouchedFieldsGiveBackTheirValues() {
    PRoundGlass record = Start();
    record.Chord = 1.0L / 3;
    const PRoundGlass before = record;
    QCOMPARE(Run(record, [](QDialog* d) { QTest::mouseClick(Button(d, "id1"), Qt::LeftButton); }),
             1);
    QVERIFY(record.Rad == before.Rad);
    QVERIFY(record.Chord == before.Chord);
}

void RoundDialogTest::refusals_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("radius 0") << "rad"
                              << "0"
                              << "Поле «Радиус»: радиус должен быть больше 0.";
    QTest::newRow("negative radius") << "rad"
                                     << "-5"
                                     << "Поле «Радиус»: радиус должен быть больше 0.";
    QTest::newRow("radius beyond reach") << "rad"
                                         << "1e1001"
                                         << "Поле «Радиус»: радиус слишком велик.";
    QTest::newRow("letters in the chord") << "chord"
                                          << "half"
                                          << "Поле «Расстояние от центра до хорды»: введите число.";
    QTest::newRow("a chord that leaves nothing")
        << "chord"
        << "-100.125"
        << "Поле «Расстояние от центра до хорды»: хорда не оставляет стекла: расстояние должно "
           "быть больше минус радиуса.";
    QTest::newRow("arc type 4") << "arcType"
                                << "4"
                                << "Поле «Тип дуги 1,2,3»: введите тип 1, 2 или 3.";
    QTest::newRow("flat type 0") << "flatType"
                                 << "0"
                                 << "Поле «Тип плоской грани 1,2,3»: введите тип 1, 2 или 3.";
    QTest::newRow("glass 15") << "glass"
                              << "15"
                              << "Поле «Тип стекла»: введите номер стекла от 1 до 14.";
}

// A refused field keeps the dialog open with the text as typed; cancelled then, the record
// is as it was.
void RoundDialogTest::refusals() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    PRoundGlass record = Start();
    const int code = Run(record, [&](QDialog* d) {
        Retype(Field(d, field), typed);
        MessageBoxAnswer answer;
        QTest::mouseClick(Button(d, "id1"), Qt::LeftButton);
        QVERIFY(answer.shown());
        QCOMPARE(answer.text(), message);
        QVERIFY(d->isVisible());
        QCOMPARE(Field(d, field)->text(), typed);
        QTest::mouseClick(Button(d, "id2"), Qt::LeftButton);
    });
    QCOMPARE(code, 2);
    QVERIFY(record.Rad == Start().Rad);
    QVERIFY(record.Chord == Start().Chord);
    QCOMPARE(int(record.Ind), 10);
}

QTEST_MAIN(RoundDialogTest)
#include "round_dialog_test.moc"
