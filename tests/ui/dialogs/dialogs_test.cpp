// SPDX-License-Identifier: GPL-3.0-or-later
// The parameter dialogs driven as a user drives them: fields typed into, buttons clicked,
// refusals answered.

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

#include "foundation/glass_table.h"
#include "modal_driver.h"
#include "persistence/number_text.h"
#include "scene/component_kinds.h"
#include "trace/ray_bundle.h"
#include "ui/core_texts.h"
#include "ui/dialogs/aperture_dialog.h"
#include "ui/dialogs/field_text.h"
#include "ui/dialogs/flat_mirror_dialog.h"
#include "ui/dialogs/ideal_mirror_dialog.h"
#include "ui/dialogs/lumo_dialogs.h"
#include "ui/dialogs/screen_dialog.h"
#include "ui/dialogs/stop_dialog.h"
#include "ui/dialogs/thin_lens_dialog.h"
#include "ui/kind_editors.h"

using lumo::test::MessageBoxAnswer;
using lumo::test::ModalAction;
using lumo::test::PressKey;
using lumo::test::Retype;

namespace {

// Prints 21 significant digits, enough to tell apart any two values of an 80-bit extended long
// double. Snapshot relies on this: two records whose texts match hold the same numbers, so
// comparing string lists stands in for an exact comparison. The longest output, with sign, point
// and exponent, stays well under the 64 characters of the buffer.
QString Show(HReal v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.21Lg", v);
    return QString::fromLatin1(text);
}

// Expected values in the data tables are kept as text and parsed here at run time, so they reach
// full HReal precision instead of passing through a double. A text that does not parse is a
// mistake in the table itself, so qFatal aborts the whole run rather than failing one row.
HReal Real(const QString& text) {
    HReal v = 0;
    if (!ParseReal(text.toStdString(), v)) qFatal("bad real in a test table: %s", qPrintable(text));
    return v;
}

// Fields are found by object name, "id" followed by the number, so 101 becomes "id101". The search
// goes through nested group boxes as well. The result is null when the dialog has no line edit of
// that name, and callers check it with QVERIFY where the id comes from a table.
QLineEdit* Edit(QWidget* dialog, int id) {
    return dialog->findChild<QLineEdit*>(QStringLiteral("id%1").arg(id));
}

// Looks for the abstract button class, so push buttons and check boxes are both found. Unlike Edit
// it takes the full object name, because Finish passes on names such as "id201" straight from the
// tables.
QAbstractButton* Button(QWidget* dialog, const QString& name) {
    return dialog->findChild<QAbstractButton*>(name);
}

// The user's way to end a dialog: a button by object name, or a key, or closing the window.
void Finish(QDialog* dialog, const QString& how) {
    // Three words are reserved for ways that are not a button; anything else is taken as an object
    // name. A button must therefore not be named "Escape", "Return" or "close".
    if (how == QLatin1String("Escape")) {
        PressKey(dialog, Qt::Key_Escape);
    } else if (how == QLatin1String("Return")) {
        PressKey(dialog, Qt::Key_Return);
    } else if (how == QLatin1String("close")) {
        dialog->close();
    } else {
        QAbstractButton* button = Button(dialog, how);
        // On failure QVERIFY2 records the error and returns from Finish alone. The calling lambda
        // carries on with its next statement.
        QVERIFY2(button != nullptr, qPrintable(how));
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

// Ends the dialog as Finish does. A lens that could not be made is warned about on the way
// (its values are kept all the same): that warning, and nothing else, is answered.
void FinishPastLensWarning(QDialog* dialog, const QString& how) {
    // Has to exist before Finish is called. The warning is modal and opens inside the click or key
    // press, so Finish does not come back until the box has been answered; an object built after
    // it would be too late.
    MessageBoxAnswer warning;
    Finish(dialog, how);
    if (!warning.shown()) return;
    // Both texts must match the dialog's wording to the letter. They are the same two that
    // lensFlawsWarn_data expects, so a changed wording has to be changed in both places.
    const QStringList known = {QStringLiteral("Поверхности линзы пересекаются."),
                               QStringLiteral("Диаметр больше диаметра сферы.")};
    // One box can carry both flaws on separate lines, as the "both" row of lensFlawsWarn_data
    // shows. Each line is therefore checked by itself, and a single unknown line fails the test
    // with the complete text.
    for (const QString& line : warning.text().split(QLatin1Char('\n')))
        QVERIFY2(known.contains(line), qPrintable(warning.text()));
}

}  // namespace

// Holds one record per parameter dialog and drives the dialogs through Run, which hands the record
// over by reference. RealField and IntegerField translate a dialog name and a control id into a
// member of that record, and Snapshot uses both to flatten a record into strings. Most tests
// follow one pattern: take a snapshot, act inside Run, then compare the result code and the
// record. Qt Test pairs each slot with the "_data" slot of the same name, which supplies its rows,
// and calls init before each row, so changes made by one row do not reach the next.
class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void numberToText_data();
    void numberToText();
    void textToNumber_data();
    void textToNumber();

    void templates_data();
    void templates();
    void controls_data();
    void controls();
    void untouchedFieldsKeepTheirValue_data();
    void untouchedFieldsKeepTheirValue();
    void editedFieldsAreRead_data();
    void editedFieldsAreRead();
    void refusals_data();
    void refusals();
    void resultCodes_data();
    void resultCodes();
    void choiceButtonsFollowTheKinds();
    void everyKindHasOneWindowEntry();
    void colourBoxes_data();
    void colourBoxes();
    void plateOutlineWarns_data();
    void plateOutlineWarns();
    void meaningsBesideTheCodes_data();
    void meaningsBesideTheCodes();
    void rayCountBesideTheCount();
    // The segments.
    void flatMirrorSides_data();
    void flatMirrorSides();
    void lensFlawsWarn_data();
    void lensFlawsWarn();

private:
    // Opens the named dialog on its record; `user` acts in it.
    int Run(const QString& dialog, const std::function<void(QDialog*)>& user);
    // Gives the address of the member behind a real-valued field, so that a test can both set and
    // read it. Null means the id is an integer field, a check box or unknown; callers use that to
    // fall back on IntegerField.
    HReal* RealField(const QString& dialog, int id);
    // Reads or writes an integer field of a record; false when the id is not one.
    bool IntegerField(const QString& dialog, int id, long long* get, const long long* set);
    // Every value of the dialog's record, to compare records whole.
    QStringList Snapshot(const QString& dialog);

    // Parent of the dialogs that Run opens. Run checks that the dialog has this parent, and
    // searches its children afterwards for a dialog left alive.
    QWidget owner_;
    P4Angle plate_;
    PCoord position_;
    PRayParm rays_;
    PLensBuf lens_;
    PHSferMirror mirror_;
    PIdealBuf thinLens_;
    PIdealBuf idealMirror_;
    // The segments.
    PFlatMirror flatMirror_;
    PStop stop_;
    PAperture aperture_;
    PScreen screen_;
};

// The owner is shown once, before the first test, and stays up for the whole run. The records are
// not set here but in init, because they have to be fresh for each data row.
void DialogsTest::initTestCase() {
    owner_.resize(640, 480);
    owner_.show();
}

// The start values of the element buffers and of the ray bundle.
void DialogsTest::init() {
    // The corners go round the rectangle (0,0), (200,0), (200,50), (0,50), each followed by the
    // type of its side, 1, and the last number is glass 2. Several rows build on this: typing 0
    // into X2 makes corner 2 equal to corner 1, and the glass field is expected to show " 2".
    plate_ = P4Angle{0, 0, 1, 200, 0, 1, 200, 50, 1, 0, 50, 1, 2};
    position_ = PCoord{300, 150, 0};
    // The tables expect this start bundle to have an angle of 45, a count of 2 and the first
    // colour alone switched on. Changing the start values means changing the "rays start" rows and
    // colourBoxes too.
    rays_ = StartRayParm();
    // Radii 200 and -150, distance 70, diameter 200, glass 2 and both surfaces of type 1. This
    // lens raises no warning, as the "default lens" row confirms. A row that changes a single
    // number may well make it impossible to build, which is why so many tests end with
    // FinishPastLensWarning.
    lens_ = PLensBuf{200, -150, 70, 200, 2, 1, 1};
    mirror_ = PHSferMirror{100, 90};
    thinLens_ = TThinLens::DefaultRecord();
    idealMirror_ = TIdealMirror::DefaultRecord();
    flatMirror_ = TFlatMirror::DefaultRecord();
    stop_ = TStop::DefaultRecord();
    aperture_ = TAperture::DefaultRecord();
    screen_ = TScreen::DefaultRecord();
}

int DialogsTest::Run(const QString& dialog, const std::function<void(QDialog*)>& user) {
    // None of the result codes in the tables is -1, so a misspelt dialog name, which opens
    // nothing, cannot pass for a valid result.
    int code = -1;
    // Set up before the dialog function is called, because that call blocks until the dialog has
    // ended. The lambda runs while the dialog is open, and it is up to `user` to close it.
    ModalAction action([&](QWidget* w) {
        auto* d = qobject_cast<QDialog*>(w);
        // A failed check in here leaves the lambda and not Run, so `user` is skipped but the code
        // after the dialog call still runs.
        QVERIFY2(d != nullptr, "the modal widget is not a dialog");
        QCOMPARE(d->parentWidget(), &owner_);
        user(d);
    });
    // The component choice takes no record, it just returns the code of the button. The functions
    // below receive their record by reference and write the accepted values into it, which is what
    // the tests read back. The names are compared as plain strings and must match the keys in
    // RealField and IntegerField.
    if (dialog == QLatin1String("choice")) code = GetHMenu(&owner_);
    if (dialog == QLatin1String("plate")) code = Get4Angle(&owner_, plate_);
    if (dialog == QLatin1String("panel")) code = GetElemSetup(&owner_, position_);
    if (dialog == QLatin1String("rays")) code = RayDial(&owner_, rays_);
    if (dialog == QLatin1String("lens")) code = GetHLens(&owner_, lens_);
    if (dialog == QLatin1String("mirror")) code = GetHSferMirror(&owner_, mirror_);
    if (dialog == QLatin1String("thin lens")) code = GetThinLens(&owner_, thinLens_);
    if (dialog == QLatin1String("ideal mirror")) code = GetIdealMirror(&owner_, idealMirror_);
    if (dialog == QLatin1String("flat mirror")) code = GetFlatMirror(&owner_, flatMirror_);
    if (dialog == QLatin1String("stop")) code = GetStop(&owner_, stop_);
    if (dialog == QLatin1String("aperture")) code = GetAperture(&owner_, aperture_);
    if (dialog == QLatin1String("screen")) code = GetScreen(&owner_, screen_);
    // qFail is called directly because the QFAIL and QVERIFY macros contain a bare `return;`,
    // which does not compile in a function returning int. It records the failure and execution
    // goes on, so the code is still returned.
    if (!action.ran()) QTest::qFail("the dialog did not show", __FILE__, __LINE__);
    // Destroyed before the function returned.
    if (!owner_.findChildren<QDialog*>().isEmpty()) {
        QTest::qFail("a dialog outlived its function", __FILE__, __LINE__);
    }
    return code;
}

HReal* DialogsTest::RealField(const QString& dialog, int id) {
    // The table is built anew on each call from the addresses of the members. Ids absent from it
    // are integer fields or check boxes: for the lens, 106 leads to Dist, while 105, the glass
    // number, is left to IntegerField. A new real field needs an entry here, or Snapshot will not
    // notice a change in it.
    const std::map<QString, std::map<int, HReal*>> reals = {
        {"plate",
         {{101, &plate_.X1},
          {102, &plate_.Y1},
          {104, &plate_.X2},
          {105, &plate_.Y2},
          {107, &plate_.X3},
          {108, &plate_.Y3},
          {110, &plate_.X4},
          {111, &plate_.Y4}}},
        {"panel", {{101, &position_.X}, {102, &position_.Y}, {103, &position_.A}}},
        {"rays",
         {{101, &rays_.XBegRay},
          {102, &rays_.YBegRay},
          {103, &rays_.AlRay},
          {105, &rays_.StepAl},
          {106, &rays_.StepX},
          {107, &rays_.StepY}}},
        {"lens", {{101, &lens_.Rad1}, {103, &lens_.Rad2}, {106, &lens_.Dist}, {107, &lens_.Dsvet}}},
        {"mirror", {{101, &mirror_.Rad}, {102, &mirror_.Al}}},
        {"thin lens", {{101, &thinLens_.F}, {102, &thinLens_.D}}},
        {"ideal mirror", {{101, &idealMirror_.F}, {102, &idealMirror_.D}}},
        {"flat mirror", {{101, &flatMirror_.Len}}},
        {"stop", {{101, &stop_.Len}}},
        {"aperture", {{101, &aperture_.Len}, {102, &aperture_.Opening}}},
        {"screen", {{101, &screen_.Len}}},
    };
    // Both lookups use find, so an unknown dialog or id gives null without adding anything. The
    // choice is such a dialog: it has no record, and its snapshot is simply empty.
    const auto d = reals.find(dialog);
    if (d == reals.end()) return nullptr;
    const auto f = d->second.find(id);
    return f == d->second.end() ? nullptr : f->second;
}

bool DialogsTest::IntegerField(const QString& dialog, int id, long long* get,
                               const long long* set) {
    // One lambda serves reading and writing; the caller passes null for the direction it does not
    // want. It is generic because the members need not share a type. decltype of a reference
    // parameter is itself a reference, so that is removed before the cast. The cast narrows to the
    // member's type without a range check, so a value to be stored must fit. It returns true so
    // that a case can return it directly.
    const auto access = [&](auto& field) {
        if (get != nullptr) *get = field;
        if (set != nullptr) field = static_cast<std::remove_reference_t<decltype(field)>>(*set);
        return true;
    };
    // Each corner takes three ids, X, Y and the side type, so the types sit at every third id from
    // 103 to 112, with the glass at 113. A coordinate id matches no case, drops out of the switch,
    // and ends at the `return false` below.
    if (dialog == QLatin1String("plate")) {
        switch (id) {
            case 103:
                return access(plate_.T1);
            case 106:
                return access(plate_.T2);
            case 109:
                return access(plate_.T3);
            case 112:
                return access(plate_.T4);
            case 113:
                return access(plate_.Ind);
        }
    }
    if (dialog == QLatin1String("rays")) {
        if (id == 104) return access(rays_.KolvoRays);
        if (id == 108) return access(rays_.DelayRay);
    }
    if (dialog == QLatin1String("lens")) {
        if (id == 102) return access(lens_.Typ1);
        if (id == 104) return access(lens_.Typ2);
        if (id == 105) return access(lens_.Ind);
    }
    return false;
}

QStringList DialogsTest::Snapshot(const QString& dialog) {
    QStringList values;
    // The range runs to 113, the highest id known to RealField or IntegerField. A field with a
    // greater id would be missed unless the bound grows with it. An id is known to one of the two
    // lookups at most, so it adds one value or none, and the order of the list is the same on each
    // call.
    for (int id = 101; id <= 113; ++id) {
        long long i = 0;
        if (HReal* r = RealField(dialog, id)) values << Show(*r);
        if (IntegerField(dialog, id, &i, nullptr)) values << QString::number(i);
    }
    // The colours are check boxes, not text fields, so the two lookups do not know them. They are
    // added by their index in the record, 1 to 7, which matches boxes id109 to id115.
    if (dialog == QLatin1String("rays")) {
        for (int k = 1; k <= 7; ++k) values << QString::number(rays_.ColMas[k]);
    }
    // The mirror's check box, id102, has no text field either. Added here, so that a test which
    // merely edits the length would notice the box's value changing.
    if (dialog == QLatin1String("flat mirror")) values << QString::number(flatMirror_.BothSides);
    return values;
}

// `width` is a least width: shorter text is filled with blanks on the left, longer text is kept
// whole. "0.00" has four characters, so width 5 gives " 0.00" and width 2 leaves it as it is.
// `decimals` plays no part in the integer rows.
void DialogsTest::numberToText_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("integer");
    QTest::addColumn<QString>("text");
    QTest::newRow("200, 2 decimals") << "200" << 2 << 5 << false << "200.00";
    QTest::newRow("0 padded to width") << "0" << 2 << 5 << false << " 0.00";
    // 0.125 is exact in binary, so this is a true tie and not a rounding accident. The expected
    // 0.13 rounds the tie away from zero, where rounding half to even would give 0.12. Formatting
    // through a printf that follows the usual rounding mode would break this row.
    QTest::newRow("half goes up") << "0.125" << 2 << 5 << false << " 0.13";
    QTest::newRow("negative half goes down") << "-0.125" << 2 << 5 << false << "-0.13";
    QTest::newRow("another half") << "0.375" << 2 << 5 << false << " 0.38";
    QTest::newRow("carry into a new digit") << "99.999" << 2 << 5 << false << "100.00";
    // Rounding lengthens the number: 999.999 becomes 1000.00, seven characters from a value with
    // three digits before the point. The width of 5 must not cut it.
    QTest::newRow("carry out of the integer part") << "999.999" << 2 << 5 << false << "1000.00";
    QTest::newRow("negative") << "-150" << 2 << 5 << false << "-150.00";
    QTest::newRow("long number kept whole") << "12345.5" << 2 << 5 << false << "12345.50";
    QTest::newRow("eight digits kept whole") << "12345678" << 2 << 5 << false << "12345678.00";
    QTest::newRow("five decimals") << "70" << 5 << 5 << false << "70.00000";
    QTest::newRow("rounded at the fifth decimal") << "1.234567" << 5 << 5 << false << "1.23457";
    QTest::newRow("width 2 adds nothing") << "0" << 2 << 2 << false << "0.00";
    // The value rounds to zero but its minus sign stays in the text, and with the sign "-0.00"
    // fills the width of 5 without a blank.
    QTest::newRow("tiny negative keeps its sign") << "-1e-30" << 2 << 5 << false << "-0.00";
    QTest::newRow("huge value whole") << "1e20" << 2 << 5 << false << "100000000000000000000.00";
    QTest::newRow("integer width 2") << "2" << 0 << 2 << true << " 2";
    QTest::newRow("integer width 1") << "2" << 0 << 1 << true << "2";
    QTest::newRow("integer width 0") << "65535" << 0 << 0 << true << "65535";
    QTest::newRow("negative integer") << "-3" << 0 << 2 << true << "-3";
}

void DialogsTest::numberToText() {
    QFETCH(QString, value);
    QFETCH(int, decimals);
    QFETCH(int, width);
    QFETCH(bool, integer);
    QFETCH(QString, text);
    // Two different functions share one table. The integer rows are converted with toLongLong and
    // go to IntegerText, the others go through Real and keep their full precision.
    if (integer) {
        QCOMPARE(IntegerText(value.toLongLong(), width), text);
    } else {
        QCOMPARE(RealText(Real(value), decimals, width), text);
    }
}

// In the refused rows the value "0" is a filler, since textToNumber compares the value only where
// `ok` is true.
void DialogsTest::textToNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("integer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("value");
    QTest::newRow("leading blanks") << "  200" << false << true << "200";
    QTest::newRow("exponent") << "2e2" << false << true << "200";
    QTest::newRow("decimal comma") << "1,5" << false << true << "1.5";
    QTest::newRow("trailing blank") << "200 " << false << true << "200";
    QTest::newRow("plus and point") << "+200.0" << false << true << "200";
    QTest::newRow("letters") << "abc" << false << false << "0";
    QTest::newRow("empty") << "" << false << false << "0";
    QTest::newRow("blanks only") << "   " << false << false << "0";
    QTest::newRow("two commas") << "1,5,3" << false << false << "0";
    QTest::newRow("blank inside") << "2 00" << false << false << "0";
    // The greatest 80-bit extended value is about 1.19e4932, so this number is well formed but
    // cannot be held. It has to be refused rather than turned into infinity.
    QTest::newRow("beyond the extended range") << "1e5000" << false << false << "0";
    QTest::newRow("integer with blanks") << " 7 " << true << true << "7";
    QTest::newRow("negative integer") << "-1" << true << true << "-1";
    // An integer field wants an integer as text, not merely a whole value. The "side type 2.0" row
    // of refusals_data shows the same rule from the dialog's side.
    QTest::newRow("integer with a point") << "2.0" << true << false << "0";
}

void DialogsTest::textToNumber() {
    QFETCH(QString, text);
    QFETCH(bool, integer);
    QFETCH(bool, ok);
    QFETCH(QString, value);
    if (integer) {
        long long v = 0;
        QCOMPARE(ReadIntegerText(text, v), ok);
        if (ok) QCOMPARE(v, value.toLongLong());
    } else {
        HReal v = 0;
        QCOMPARE(ReadRealText(text, v), ok);
        // Compared with == and no tolerance on purpose: the expected text runs through ParseReal,
        // and the field's reader has to arrive at the very same HReal for "1,5" as for "1.5".
        if (ok) QVERIFY2(v == Real(value), qPrintable(Show(v)));
    }
}

// The default button differs: in the choice it is "Отмена" (id126), in the parameter dialogs the
// accepting id1. The template name is expected as the dialog's object name.
void DialogsTest::templates_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("defaultButton");
    QTest::newRow("component choice") << "choice"
                                      << "THGMENU"
                                      << "Выбор Компонента"
                                      << "id126";
    QTest::newRow("plate") << "plate"
                           << "ЧЕТЫРЁХУГОЛЬНИК"
                           << "Четырёхугольник"
                           << "id1";
    QTest::newRow("element panel") << "panel"
                                   << "ПАНЕЛЬЭЛЕМЕНТА"
                                   << "Параметры Элемента"
                                   << "id1";
    QTest::newRow("ray bundle") << "rays"
                                << "ЛУЧИ"
                                << "Параметры запускаемого пучка лучей"
                                << "id1";
    QTest::newRow("lens") << "lens"
                          << "ЛИНЗА"
                          << "Параметры Линзы"
                          << "id1";
    QTest::newRow("spherical mirror") << "mirror"
                                      << "СФЕРИЧЕСКОЕ ЗЕРКАЛО"
                                      << "Плоско параллельная пластинка"
                                      << "id1";
    QTest::newRow("thin lens") << "thin lens"
                               << "ТОНКАЯ ЛИНЗА"
                               << "Параметры тонкой линзы"
                               << "id1";
    QTest::newRow("ideal mirror") << "ideal mirror"
                                  << "ИДЕАЛЬНОЕ ЗЕРКАЛО"
                                  << "Параметры идеального зеркала"
                                  << "id1";
    QTest::newRow("flat mirror") << "flat mirror"
                                 << "ПЛОСКОЕ ЗЕРКАЛО"
                                 << "Плоское зеркало"
                                 << "id1";
    QTest::newRow("stop") << "stop"
                          << "ПРЕГРАДА"
                          << "Преграда"
                          << "id1";
    QTest::newRow("aperture") << "aperture"
                              << "ДИАФРАГМА"
                              << "Диафрагма"
                              << "id1";
    QTest::newRow("screen") << "screen"
                            << "ЭКРАН"
                            << "Экран"
                            << "id1";
}

void DialogsTest::templates() {
    QFETCH(QString, dialog);
    QFETCH(QString, templateName);
    QFETCH(QString, caption);
    QFETCH(QString, defaultButton);
    Run(dialog, [&](QDialog* d) {
        QCOMPARE(d->objectName(), templateName);
        QCOMPARE(d->windowTitle(), caption);
        QVERIFY(d->isModal());
        auto* button = qobject_cast<QPushButton*>(Button(d, defaultButton));
        QVERIFY(button != nullptr);
        QVERIFY(button->isDefault());
        // Ends the modal loop without storing anything; until the dialog ends, the call inside Run
        // does not return.
        d->reject();
    });
}

void DialogsTest::controls_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // Names each row after its dialog and control, for example "plate id101", so a failure points
    // at one control. One row is one opening of the dialog.
    const auto row = [](const char* dialog, const QString& name, const QString& text) {
        QTest::addRow("%s %s", dialog, qPrintable(name)) << dialog << name << text;
    };
    row("choice", "id121", "Четырёхугольник");
    row("choice", "id122", "Линза");
    row("choice", "id124", "Сферическое зеркало");
    row("choice", "id131", "Плоское зеркало");
    row("choice", "id133", "Преграда");
    row("choice", "id134", "Диафрагма");
    row("choice", "id135", "Экран");
    row("choice", "id126", "Отмена");
    for (int k = 0; k < 4; ++k) {
        // Ids go up by three per corner. For k = 2 the base is 107, which gives X3 at id107, Y3 at
        // id108 and the side type at id109, all under "corner3".
        const int b = 101 + 3 * k;
        row("plate", QStringLiteral("corner%1").arg(k + 1),
            QStringLiteral("Точка и тип линии %1").arg(k + 1));
        row("plate", QStringLiteral("id%1").arg(b), QStringLiteral("X%1").arg(k + 1));
        row("plate", QStringLiteral("id%1").arg(b + 1), QStringLiteral("Y%1").arg(k + 1));
        row("plate", QStringLiteral("id%1").arg(b + 2), "Тип 1,2,3");
    }
    row("plate", "id113", "Тип стекла 1,2,3");
    row("plate", "id1", "Ok");
    row("plate", "id2", "Отмена");
    row("panel", "id101", "Положение по X");
    // Blanks count, because the texts are compared whole: two of them before the "Y" here, one at
    // the end of the delay's label and of the lens's type group. Tidying a string in the table
    // makes its row fail.
    row("panel", "id102", "Положение По  Y");
    row("panel", "id103", "Угол поворота");
    row("panel", "id1", "Ок");
    row("panel", "id201", "Редактировать");
    row("panel", "id202", "Удалить");
    row("panel", "id2", "Отмена");
    row("rays", "centralRay", "Параметры центрального луча");
    row("rays", "bundle", "Параметры пучка лучей");
    row("rays", "colours", "Цвета лучей");
    row("rays", "id101", "Координата X");
    row("rays", "id102", "Координата Y");
    row("rays", "id103", "Угол Поворота");
    row("rays", "id104", "Количество лучей");
    row("rays", "id105", "Угол между соседними лучами");
    row("rays", "id106", "Шаг по оси X");
    row("rays", "id107", "Шаг по оси Y");
    row("rays", "id108", "Задержка между лучами ");
    const char* colours[] = {"Красный", "Оранжевый", "Жёлтый",    "Зелёный",
                             "Голубой", "Синий",     "Фиолетовый"};
    // The colour boxes follow the ray fields without a gap: index 0 is id109 and index 6 is id115,
    // in the order of the array above.
    for (int k = 0; k < 7; ++k) row("rays", QStringLiteral("id%1").arg(109 + k), colours[k]);
    row("rays", "id1", "Сохранить параметры");
    row("rays", "id2", "Отмена");
    row("lens", "id108", "Радиусы кривизны");
    row("lens", "types", "Тип поверхности ");
    // The radius and the type of a surface carry the same label, and so do the two surfaces'
    // counterparts below. The group title tells them apart, which is why the refusal messages for
    // these fields add it in brackets.
    row("lens", "id101", "Поверхность 1");
    row("lens", "id102", "Поверхность 1");
    row("lens", "id103", "Поверхность 2");
    row("lens", "id104", "Поверхность 2");
    row("lens", "id105", "Тип Стекла");
    row("lens", "id106", "Промежуток");
    row("lens", "id107", "Световой диаметр");
    row("lens", "id1", "Да");
    row("lens", "id2", "Отмена");
    row("mirror", "id101", "Радиус");
    row("mirror", "id102", "Угловое поле");
    row("mirror", "id1", "Да");
    row("mirror", "id2", "Отмена");
    row("flat mirror", "id101", "Длина");
    row("flat mirror", "id102", "Отражает с обеих сторон");
    row("flat mirror", "id1", "Да");
    row("flat mirror", "id2", "Отмена");
    row("stop", "id101", "Длина");
    row("stop", "id1", "Да");
    row("stop", "id2", "Отмена");
    row("aperture", "id101", "Длина");
    row("aperture", "id102", "Ширина отверстия");
    row("aperture", "id1", "Да");
    row("aperture", "id2", "Отмена");
    row("screen", "id101", "Длина");
    row("screen", "id1", "Да");
    row("screen", "id2", "Отмена");
}

// Each control's label: the buddy label of a field, the text of a button or box, the title of
// a group.
void DialogsTest::controls() {
    QFETCH(QString, dialog);
    QFETCH(QString, name);
    QFETCH(QString, text);
    Run(dialog, [&](QDialog* d) {
        QWidget* control = d->findChild<QWidget*>(name);
        QVERIFY2(control != nullptr, qPrintable(name));
        // Stays empty when a field has no label bound to it, and the comparison below then fails,
        // since the table has no empty texts. A button and a group box are unrelated classes, so
        // at most one of the branches sets it.
        QString shown;
        if (auto* button = qobject_cast<QAbstractButton*>(control)) shown = button->text();
        if (auto* group = qobject_cast<QGroupBox*>(control)) shown = group->title();
        if (qobject_cast<QLineEdit*>(control) != nullptr) {
            // A label knows its field through buddy(), but the field has no pointer back, so the
            // labels are searched for the one that names this control.
            for (QLabel* label : d->findChildren<QLabel*>()) {
                if (label->buddy() == control) shown = label->text();
            }
        }
        QCOMPARE(shown, text);
        d->reject();
    });
}

// Pairs a stored value with the text the field should show for it. Where `value` is filled in, the
// text usually shows fewer digits than the record holds, and that is the point: 12.345678 appears
// as "12.35" and must still be 12.345678 after Ok.
void DialogsTest::untouchedFieldsKeepTheirValue_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("value");  // empty: the start value
    QTest::addColumn<QString>("shown");
    QTest::newRow("rays start x") << "rays" << 101 << ""
                                  << " 0.00";
    QTest::newRow("rays start y") << "rays" << 102 << ""
                                  << " 0.00";
    QTest::newRow("rays start angle") << "rays" << 103 << ""
                                      << "45.00";
    QTest::newRow("rays start count") << "rays" << 104 << ""
                                      << "2";
    QTest::newRow("rays start step angle") << "rays" << 105 << ""
                                           << " 0.00";
    QTest::newRow("rays start step x") << "rays" << 106 << ""
                                       << " 0.00";
    QTest::newRow("rays start step y") << "rays" << 107 << ""
                                       << " 0.00";
    QTest::newRow("rays start delay") << "rays" << 108 << ""
                                      << "0";
    // The panel's angle is shown without padding, "0.00", while the zero fields of the ray bundle
    // have a leading blank. The least width belongs to the field, not to the number.
    QTest::newRow("panel angle 0") << "panel" << 103 << ""
                                   << "0.00";
    QTest::newRow("panel x 300") << "panel" << 101 << ""
                                 << "300.00";
    QTest::newRow("plate side type") << "plate" << 103 << ""
                                     << "1";
    QTest::newRow("plate glass") << "plate" << 113 << ""
                                 << " 2";
    QTest::newRow("lens distance") << "lens" << 106 << ""
                                   << "70.00000";
    QTest::newRow("lens radius 2") << "lens" << 103 << ""
                                   << "-150.00";
    QTest::newRow("lens surface type") << "lens" << 102 << ""
                                       << " 1";
    QTest::newRow("plate x 12.345678") << "plate" << 101 << "12.345678"
                                       << "12.35";
    QTest::newRow("panel x 12345678") << "panel" << 101 << "12345678"
                                      << "12345678.00";
    QTest::newRow("panel angle 0.001") << "panel" << 103 << "0.001"
                                       << "0.00";
    QTest::newRow("rays step 12345.56") << "rays" << 105 << "12345.56"
                                        << "12345.56";
    QTest::newRow("rays count 65535") << "rays" << 104 << "65535"
                                      << "65535";
    QTest::newRow("lens distance 1.234567") << "lens" << 106 << "1.234567"
                                            << "1.23457";
    // The text reads as zero, yet the dialog must accept it, because the untouched field still
    // stands for 0.001. A zero that is really typed is refused, as in the "lens radius 0.00" row
    // of refusals_data. A sphere this small is also narrower than the lens, so the warning has to
    // be answered on the way.
    QTest::newRow("lens radius 0.001") << "lens" << 101 << "0.001"
                                       << " 0.00";
    QTest::newRow("mirror radius -1000.25") << "mirror" << 101 << "-1000.25"
                                            << "-1000.25";
    // Written with 21 digits so that the record holds far more than the two decimals on show.
    // Reading the text back would leave 0.33.
    QTest::newRow("mirror field 1/3") << "mirror" << 102 << "0.333333333333333333333"
                                      << " 0.33";
    QTest::newRow("flat mirror length 1/3") << "flat mirror" << 101 << "0.333333333333333333333"
                                            << " 0.33";
    QTest::newRow("stop length") << "stop" << 101 << ""
                                 << "100.00";
    QTest::newRow("aperture opening 1/3") << "aperture" << 102 << "0.333333333333333333333"
                                          << " 0.33";
}

// Accepting untouched gives back exactly what was there, not the rounded text.
void DialogsTest::untouchedFieldsKeepTheirValue() {
    QFETCH(QString, dialog);
    QFETCH(int, id);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    // The value goes straight into the record before the dialog opens, through whichever lookup
    // knows the id. An id known to neither fails at the QVERIFY.
    if (!value.isEmpty()) {
        const long long i = value.toLongLong();
        if (HReal* r = RealField(dialog, id))
            *r = Real(value);
        else
            QVERIFY(IntegerField(dialog, id, nullptr, &i));
    }
    // Taken after the value was put in, so it describes the record just as the dialog receives it.
    const QStringList before = Snapshot(dialog);
    const int code = Run(dialog, [&](QDialog* d) {
        QVERIFY(Edit(d, id) != nullptr);
        QCOMPARE(Edit(d, id)->text(), shown);
        FinishPastLensWarning(d, "id1");
    });
    // 1 is the code of an accepted dialog. Without this check a dialog that was cancelled would
    // also leave the record unchanged and pass.
    QCOMPARE(code, 1);
    QCOMPARE(Snapshot(dialog), before);
}

// `typed` is what the user enters and `value` the same number in plain form. The accepted
// spellings of textToNumber_data come back here, spread over the dialogs, to show that the fields
// read through the same rules.
void DialogsTest::editedFieldsAreRead_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("value");
    QTest::newRow("leading blanks") << "plate" << 104 << "  200"
                                    << "200";
    QTest::newRow("exponent") << "panel" << 102 << "2e2"
                              << "200";
    QTest::newRow("decimal comma") << "lens" << 106 << "1,5"
                                   << "1.5";
    QTest::newRow("diverging thin lens") << "thin lens" << 101 << "-75,5"
                                         << "-75.5";
    QTest::newRow("ideal mirror diameter") << "ideal mirror" << 102 << " 2e2"
                                           << "200";
    QTest::newRow("trailing blank") << "mirror" << 101 << "200 "
                                    << "200";
    QTest::newRow("negative comma") << "rays" << 105 << "-0,25"
                                    << "-0.25";
    // The counterpart of the untouched fields: once edited, a field gives what was typed, with all
    // its digits, and not the two decimals it would show.
    QTest::newRow("more digits than shown") << "rays" << 101 << "12.345678"
                                            << "12.345678";
    // Types the very text that was already there. The value stays 300, so this row changes nothing
    // in the record, and the count of changes in the test must allow for zero.
    QTest::newRow("text shown, then retyped") << "panel" << 101 << "300.00"
                                              << "300";
    QTest::newRow("side type 3") << "plate" << 112 << " 3"
                                 << "3";
    QTest::newRow("glass 8") << "lens" << 105 << "8"
                             << "8";
    QTest::newRow("ray count") << "rays" << 104 << " 7 "
                               << "7";
    // 65535 is the upper end of the range; refusals_data tries numbers beyond it.
    QTest::newRow("largest delay") << "rays" << 108 << "65535"
                                   << "65535";
    QTest::newRow("no rays") << "rays" << 104 << "0"
                             << "0";
    QTest::newRow("flat mirror length") << "flat mirror" << 101 << "2,5e2"
                                        << "250";
    QTest::newRow("stop length") << "stop" << 101 << "12.5"
                                 << "12.5";
    QTest::newRow("aperture opening") << "aperture" << 102 << " 99,5"
                                      << "99.5";
    QTest::newRow("screen length") << "screen" << 101 << "1e3"
                                   << "1000";
}

void DialogsTest::editedFieldsAreRead() {
    QFETCH(QString, dialog);
    QFETCH(int, id);
    QFETCH(QString, typed);
    QFETCH(QString, value);
    QStringList others = Snapshot(dialog);
    const int code = Run(dialog, [&](QDialog* d) {
        QVERIFY(Edit(d, id) != nullptr);
        Retype(Edit(d, id), typed);
        FinishPastLensWarning(d, "id1");
    });
    // Checked before the values, because a dialog that was not accepted leaves the old record and
    // the comparisons below would mislead.
    QCOMPARE(code, 1);
    long long i = 0;
    if (HReal* r = RealField(dialog, id)) {
        QVERIFY2(*r == Real(value), qPrintable(Show(*r)));
    } else {
        QVERIFY(IntegerField(dialog, id, &i, nullptr));
        QCOMPARE(i, value.toLongLong());
    }
    // Only that field changed.
    QStringList after = Snapshot(dialog);
    // The lists are compared by position, which makes sense only if they are equally long. This
    // also keeps the loop from reading past the end of the other list.
    QCOMPARE(after.size(), others.size());
    int changed = 0;
    // Counts the positions that differ, each comparison adding 0 or 1. Together with the check of
    // the edited field above, at most one difference means that no other member was touched.
    for (int k = 0; k < after.size(); ++k) changed += after[k] != others[k];
    QVERIFY(changed <= 1);
}

// `typed` must be refused with exactly `message` when `button` is pressed; `fix` is then typed
// into the same field and must be accepted. Messages quote the field's label and, where that label
// occurs more than once in the dialog, the title of its group.
void DialogsTest::refusals_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("fix");
    QTest::newRow("letters in a corner") << "plate" << 101 << "abc"
                                         << "id1"
                                         << "Поле «X1»: введите число."
                                         << "5";
    QTest::newRow("empty diameter") << "lens" << 107 << ""
                                    << "id1"
                                    << "Поле «Световой диаметр»: введите число."
                                    << "100";
    QTest::newRow("glass 15") << "lens" << 105 << "15"
                              << "id1"
                              << "Поле «Тип Стекла»: введите номер стекла от 1 до 14."
                              << "9";
    // The message repeats the label, which speaks of 1, 2 and 3, but the range it gives is that of
    // the glass numbers, 1 to 14. Side and surface types are the ones limited to 1, 2 and 3.
    QTest::newRow("plate glass 0") << "plate" << 113 << "0"
                                   << "id1"
                                   << "Поле «Тип стекла 1,2,3»: введите номер стекла от 1 до 14."
                                   << "1";
    QTest::newRow("side type 0") << "plate" << 106 << "0"
                                 << "id1"
                                 << "Поле «Тип 1,2,3» (Точка и тип линии 2): введите тип 1, 2 "
                                    "или 3."
                                 << "2";
    QTest::newRow("side type 2.0") << "plate" << 103 << "2.0"
                                   << "id1"
                                   << "Поле «Тип 1,2,3» (Точка и тип линии 1): введите тип 1, "
                                      "2 или 3."
                                   << "2";
    QTest::newRow("surface type 4") << "lens" << 104 << "4"
                                    << "id1"
                                    << "Поле «Поверхность 2» (Тип поверхности): введите тип 1, "
                                       "2 или 3."
                                    << "3";
    QTest::newRow("lens radius 0") << "lens" << 103 << "0"
                                   << "id1"
                                   << "Поле «Поверхность 2» (Радиусы кривизны): радиус не "
                                      "может быть равен 0."
                                   << "-100";
    // The blank and the decimal comma are read first and the value is judged afterwards, so zero
    // is refused however it is written.
    QTest::newRow("lens radius 0.00") << "lens" << 101 << " 0,00"
                                      << "id1"
                                      << "Поле «Поверхность 1» (Радиусы кривизны): радиус не "
                                         "может быть равен 0."
                                      << "100";
    QTest::newRow("diameter -1") << "lens" << 107 << "-1"
                                 << "id1"
                                 << "Поле «Световой диаметр»: световой диаметр должен быть "
                                    "больше 0."
                                 << "1";
    QTest::newRow("thin lens focal length 0")
        << "thin lens" << 101 << "0,00"
        << "id1"
        << "Поле «Фокусное расстояние»: фокусное расстояние не может быть равно 0."
        << "-40";
    // Reads as negative zero, which compares equal to 0, so the same message is due as for a plain
    // zero.
    QTest::newRow("ideal mirror focal length 0")
        << "ideal mirror" << 101 << "-0"
        << "id1"
        << "Поле «Фокусное расстояние»: фокусное расстояние не может быть равно 0."
        << "40";
    QTest::newRow("ideal mirror diameter 0") << "ideal mirror" << 102 << "0"
                                             << "id1"
                                             << "Поле «Диаметр»: диаметр должен быть больше 0."
                                             << "10";
    QTest::newRow("thin lens diameter negative") << "thin lens" << 102 << "-3"
                                                 << "id1"
                                                 << "Поле «Диаметр»: диаметр должен быть больше 0."
                                                 << "3";
    QTest::newRow("mirror radius 0") << "mirror" << 101 << "0"
                                     << "id1"
                                     << "Поле «Радиус»: радиус не может быть равен 0."
                                     << "50";
    QTest::newRow("angular field 0") << "mirror" << 102 << "0"
                                     << "id1"
                                     << "Поле «Угловое поле»: угловое поле должно быть больше 0."
                                     << "45";
    // Corner 1 is (0,0) and corner 2 starts as (200,0). With X2 set to 0 both fall on the same
    // point, though each number is valid by itself. With 10 the corner moves to (10,0) and the
    // plate is accepted.
    QTest::newRow("equal corners 1 and 2") << "plate" << 104 << "0"
                                           << "id1"
                                           << "Поле «X2»: точка 2 совпадает с точкой 1."
                                           << "10";
    QTest::newRow("ray count -1") << "rays" << 104 << "-1"
                                  << "id1"
                                  << "Поле «Количество лучей»: введите целое число от 0 до "
                                     "65535."
                                  << "1";
    // Stands right at the limit: 65536 is refused and the correction to 65535, one less, is taken.
    QTest::newRow("ray count 65536") << "rays" << 104 << "65536"
                                     << "id1"
                                     << "Поле «Количество лучей»: введите целое число от 0 до "
                                        "65535."
                                     << "65535";
    QTest::newRow("delay 70000") << "rays" << 108 << "70000"
                                 << "id1"
                                 << "Поле «Задержка между лучами »: введите целое число от 0 до "
                                    "65535."
                                 << "10";
    // Editing takes the panel's values along, so its button checks the fields just as Ok does. The
    // corrected dialog then ends with 201 instead of 1.
    QTest::newRow("panel angle on edit") << "panel" << 103 << "x"
                                         << "id201"
                                         << "Поле «Угол поворота»: введите число."
                                         << "90";
    QTest::newRow("flat mirror length 0") << "flat mirror" << 101 << "0"
                                          << "id1"
                                          << "Поле «Длина»: длина должна быть больше 0."
                                          << "80";
    QTest::newRow("flat mirror length -1") << "flat mirror" << 101 << "-1"
                                           << "id1"
                                           << "Поле «Длина»: длина должна быть больше 0."
                                           << "1e-3";
    QTest::newRow("stop length 0") << "stop" << 101 << "0"
                                   << "id1"
                                   << "Поле «Длина»: длина должна быть больше 0."
                                   << "30";
    QTest::newRow("aperture length -100") << "aperture" << 101 << "-100"
                                          << "id1"
                                          << "Поле «Длина»: длина должна быть больше 0."
                                          << "300";
    // The bound is strict: an opening equal to the length is refused, while
    // editedFieldsAreRead_data has 99.5 accepted against the same start length.
    QTest::newRow("aperture opening as long as it") << "aperture" << 102 << "100"
                                                    << "id1"
                                                    << "Поле «Ширина отверстия»: ширина "
                                                       "отверстия должна быть больше 0 и "
                                                       "меньше длины."
                                                    << "60";
    QTest::newRow("screen length 0") << "screen" << 101 << "0.0"
                                     << "id1"
                                     << "Поле «Длина»: длина должна быть больше 0."
                                     << "200";
    QTest::newRow("aperture closed") << "aperture" << 102 << "0"
                                     << "id1"
                                     << "Поле «Ширина отверстия»: ширина отверстия должна быть "
                                        "больше 0 и меньше длины."
                                     << "0.5";
    QTest::newRow("panel x on Ok") << "panel" << 101 << "1.5.3"
                                   << "id1"
                                   << "Поле «Положение по X»: введите число."
                                   << "1.5";
}

// A refused field keeps the dialog open with the text as typed and the field focused; once
// corrected, the dialog takes it.
void DialogsTest::refusals() {
    QFETCH(QString, dialog);
    QFETCH(int, id);
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(QString, message);
    QFETCH(QString, fix);
    int refusedCode = 0;
    const int code = Run(dialog, [&](QDialog* d) {
        QLineEdit* edit = Edit(d, id);
        QVERIFY(edit != nullptr);
        Retype(edit, typed);
        {
            // The inner block ends this object's life before FinishPastLensWarning builds one of
            // its own. The refusal and a possible warning about the corrected lens are thus met by
            // separate objects, and each text is checked against the right expectation.
            MessageBoxAnswer answer;
            Finish(d, button);
            QVERIFY(answer.shown());
            QCOMPARE(answer.title(), QStringLiteral("Внимание !"));
            QCOMPARE(answer.text(), message);
        }
        QVERIFY(d->isVisible());
        // The text has to stay as typed, blanks and all: " 0,00" must not be turned into "0.00"
        // under the user's hands.
        QCOMPARE(edit->text(), typed);
        QCOMPARE(d->focusWidget(), edit);
        // Read while the dialog is still open. QDialog stores its code when it is ended, so 0 here
        // shows that the refused press did not set 1 or 201.
        refusedCode = d->result();
        Retype(edit, fix);
        FinishPastLensWarning(d, button);
    });
    QCOMPARE(refusedCode, 0);
    // The panel's edit button has a code of its own; the other rows press id1, which gives 1.
    QCOMPARE(code, button == QLatin1String("id201") ? 201 : 1);
    long long i = 0;
    if (HReal* r = RealField(dialog, id)) {
        QVERIFY2(*r == Real(fix), qPrintable(Show(*r)));
    } else {
        QVERIFY(IntegerField(dialog, id, &i, nullptr));
        QCOMPARE(i, fix.toLongLong());
    }
}

// One button per kind's entry above the "Отмена": the first three kinds' one under another
// at the top, in the entries' order, then the other elements and the sources of light in two
// groups side by side, each top to bottom in the entries' order; Tab from "Отмена" visits
// them in that reading order, and every one of them.
void DialogsTest::choiceButtonsFollowTheKinds() {
    // The expected order is derived from KindEditors, so a new kind is covered without touching
    // this test, provided its choice number falls in the right range.
    QStringList first, elements, sources;
    for (const auto& kind : KindEditors()) {
        const QString entry =
            QStringLiteral("id%1 %2").arg(kind->choice).arg(QString::fromUtf8(kind->caption));
        (kind->choice < kFirstNewChoice      ? first
         : kind->choice < kFirstSourceChoice ? elements
                                             : sources)
            << entry;
    }
    // The first group is also pinned by literal names, because comparing the dialog with
    // KindEditors alone would not notice if both changed together.
    QCOMPARE(first,
             (QStringList{"id121 Четырёхугольник", "id122 Линза", "id124 Сферическое зеркало"}));
    const QStringList want = first + elements + sources;
    Run("choice", [&](QDialog* d) {
        // An empty name collects the buttons that sit directly on the dialog, leaving out
        // "Отмена"; a group's name collects those whose parent has that object name.
        const auto column = [d](const QString& name) {
            QStringList shown;
            QList<QPushButton*> buttons;
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if ((name.isEmpty() && b->parentWidget() == d && b->objectName() != "id126") ||
                    (!name.isEmpty() && b->parentWidget()->objectName() == name))
                    buttons << b;
            // findChildren returns the buttons in the order of the object tree, not as laid out.
            // Sorting by height on the screen gives what the user reads from top to bottom; global
            // coordinates make the heights comparable whatever the parent.
            std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) {
                return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y();
            });
            for (QPushButton* b : buttons) shown << b->objectName() + ' ' + b->text();
            return shown;
        };
        QCOMPARE(column(QString()), first);
        QCOMPARE(column(QStringLiteral("elements")), elements);
        QCOMPARE(column(QStringLiteral("sources")), sources);
        QWidget* cancel = Button(d, QStringLiteral("id126"));
        for (const QString& entry : want) {
            // An entry looks like "id131 Плоское зеркало"; its first word, up to the blank, is the
            // button's object name.
            QWidget* button = Button(d, entry.section(' ', 0, 0));
            QVERIFY2(button->mapToGlobal(QPoint()).y() < cancel->mapToGlobal(QPoint()).y(),
                     qPrintable(entry));
        }
        // The groups stand side by side, below the first three.
        auto* left = d->findChild<QGroupBox*>(QStringLiteral("elements"));
        auto* right = d->findChild<QGroupBox*>(QStringLiteral("sources"));
        if (left && right) {
            // Both boxes have the same parent when they stand directly on the dialog, so y and x
            // can be compared as they are: equal tops, elements to the left of the sources.
            QCOMPARE(left->y(), right->y());
            QVERIFY(left->x() < right->x());
        }
        QStringList tabbed;
        // Starts at "Отмена", so the next widget that takes Tab should be the first kind's button.
        // The focus chain is a ring that also holds widgets Tab passes over, such as boxes and
        // labels, and the inner loop steps past those. After as many stops as there are kinds, the
        // list must equal the reading order.
        QWidget* w = cancel;
        for (int k = 0; k < want.size(); ++k) {
            w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
            tabbed << w->objectName() + ' ' + qobject_cast<QPushButton*>(w)->text();
        }
        QCOMPARE(tabbed, want);
        PressKey(d, Qt::Key_Escape);
    });
}

// A kind the core reads from files can be made and edited in the window, and each button of
// the choice creates one kind; the choice's own codes (126, 2) and the panel's are no kind's.
void DialogsTest::everyKindHasOneWindowEntry() {
    // Collects the choice numbers across all kinds, which is what makes a number used by two
    // different kinds visible.
    QSet<int> choices;
    for (const ComponentKind& k : ComponentKinds()) {
        int entries = 0;
        for (const auto& e : KindEditors()) {
            // Compared by address, not by name: an editor belongs to a kind if it refers to the
            // very object in the core's list. An editor holding a copy of the kind would not be
            // counted.
            if (&e->kind != &k) continue;
            ++entries;
            // 121 to 124 are the first kinds' own; new kinds take 131 and up, clear of the
            // choice's "Отмена" (126), its closing (2) and the panel's codes.
            QVERIFY2(
                (e->choice >= 121 && e->choice <= 124) || (e->choice >= 131 && e->choice <= 199),
                k.name);
            QVERIFY2(!choices.contains(e->choice), k.name);
            choices.insert(e->choice);
            // The way back from a number must lead to the same editor object, since the code
            // returned by the choice dialog is all the window has to go by.
            QCOMPARE(EditorOfChoice(e->choice), e.get());
        }
        QVERIFY2(entries == 1, k.name);
    }
    // Closes the other direction. Each core kind has exactly one editor by now, so if the totals
    // agree there is no editor left that belongs to a kind outside the core's list.
    QCOMPARE(choices.size(), int(KindEditors().size()));
}

// `how` is a way to end the dialog as Finish understands it, and `changed` says whether the text
// typed into field 101 may reach the record.
void DialogsTest::resultCodes_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("typed");  // into field 101; empty: nothing typed
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("changed");
    // The choice has no fields, so nothing is typed and `changed` is false. Its snapshot is empty
    // before and after, which leaves the code as the one thing these rows test.
    QTest::newRow("choice plate") << "choice"
                                  << ""
                                  << "id121" << 121 << false;
    QTest::newRow("choice lens") << "choice"
                                 << ""
                                 << "id122" << 122 << false;
    QTest::newRow("choice mirror") << "choice"
                                   << ""
                                   << "id124" << 124 << false;
    QTest::newRow("choice flat mirror") << "choice"
                                        << ""
                                        << "id131" << 131 << false;
    QTest::newRow("choice stop") << "choice"
                                 << ""
                                 << "id133" << 133 << false;
    QTest::newRow("choice aperture") << "choice"
                                     << ""
                                     << "id134" << 134 << false;
    QTest::newRow("choice screen") << "choice"
                                   << ""
                                   << "id135" << 135 << false;
    // The button gives its own id, 126, whereas Escape and closing the window give 2. Code that
    // handles a cancelled choice has to expect both.
    QTest::newRow("choice Отмена") << "choice"
                                   << ""
                                   << "id126" << 126 << false;
    QTest::newRow("choice Escape") << "choice"
                                   << ""
                                   << "Escape" << 2 << false;
    QTest::newRow("choice closed") << "choice"
                                   << ""
                                   << "close" << 2 << false;
    QTest::newRow("panel Ок") << "panel"
                              << "12,5"
                              << "id1" << 1 << true;
    QTest::newRow("panel Return") << "panel"
                                  << "12,5"
                                  << "Return" << 1 << true;
    QTest::newRow("panel Редактировать") << "panel"
                                         << "12,5"
                                         << "id201" << 201 << true;
    // Deleting discards what was typed, so the record keeps its old X. The next row adds that the
    // fields are not checked either: "abc" does not hold up a deletion.
    QTest::newRow("panel Удалить") << "panel"
                                   << "12,5"
                                   << "id202" << 202 << false;
    QTest::newRow("panel Удалить with a bad field") << "panel"
                                                    << "abc"
                                                    << "id202" << 202 << false;
    QTest::newRow("panel Отмена") << "panel"
                                  << "12,5"
                                  << "id2" << 2 << false;
    QTest::newRow("panel Escape") << "panel"
                                  << "12,5"
                                  << "Escape" << 2 << false;
    QTest::newRow("panel closed") << "panel"
                                  << "12,5"
                                  << "close" << 2 << false;
    // Field 101 is a real number in all four: X1 of the plate, the start X of the rays, the first
    // radius of the lens and the radius of the mirror. So 12.5 can be typed into each, and six
    // ways to end a dialog make 24 rows.
    for (const char* dialog : {"plate", "rays", "lens", "mirror"}) {
        QTest::addRow("%s accepted", dialog) << dialog << "12,5"
                                             << "id1" << 1 << true;
        QTest::addRow("%s Return", dialog) << dialog << "12,5"
                                           << "Return" << 1 << true;
        QTest::addRow("%s Отмена", dialog) << dialog << "12,5"
                                           << "id2" << 2 << false;
        QTest::addRow("%s Отмена with a bad field", dialog) << dialog << "abc"
                                                            << "id2" << 2 << false;
        QTest::addRow("%s Escape", dialog) << dialog << "12,5"
                                           << "Escape" << 2 << false;
        QTest::addRow("%s closed", dialog) << dialog << "12,5"
                                           << "close" << 2 << false;
    }
}

void DialogsTest::resultCodes() {
    QFETCH(QString, dialog);
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(int, code);
    QFETCH(bool, changed);
    const QStringList before = Snapshot(dialog);
    const int result = Run(dialog, [&](QDialog* d) {
        if (!typed.isEmpty()) {
            QVERIFY(Edit(d, 101) != nullptr);
            Retype(Edit(d, 101), typed);
        }
        // For the lens, 12.5 as first radius means a sphere 25 across under a diameter of 200, so
        // accepting it brings up the warning. It is answered here and the code is still 1.
        FinishPastLensWarning(d, how);
    });
    QCOMPARE(result, code);
    if (changed) {
        HReal* r = RealField(dialog, 101);
        QVERIFY(r != nullptr);
        // 12.5 is exact in binary, so comparing with == is sound.
        QVERIFY2(*r == 12.5L, qPrintable(Show(*r)));
    } else {
        QCOMPARE(Snapshot(dialog), before);
    }
}

// `word` is what the record holds for the colour before, `stored` what it must hold after Ok. Any
// value other than zero counts as on, and the rows show that such a word survives unless the box
// ends up in another state.
void DialogsTest::colourBoxes_data() {
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("stored");
    QTest::newRow("untouched 0xFFFF stays") << -1 << 0 << -1;
    QTest::newRow("untouched 5 stays") << 5 << 0 << 5;
    QTest::newRow("untouched off stays") << 0 << 0 << 0;
    QTest::newRow("unchecked gives 0") << -1 << 1 << 0;
    QTest::newRow("checked gives 1") << 0 << 1 << 1;
    // Two clicks bring the box back to checked, where it began, so the word must still be -1.
    // Writing 1 for a checked box on each acceptance would break this row and the untouched ones.
    QTest::newRow("clicked twice keeps the word") << -1 << 2 << -1;
}

void DialogsTest::colourBoxes() {
    QFETCH(int, word);
    QFETCH(int, clicks);
    QFETCH(int, stored);
    // The members are 16 bits wide; -1 has the bit pattern 0xFFFF that the row's name speaks of.
    rays_.ColMas[2] = static_cast<std::int16_t>(word);
    const int code = Run("rays", [&](QDialog* d) {
        for (int k = 109; k <= 115; ++k) {
            auto* box = d->findChild<QCheckBox*>(QStringLiteral("id%1").arg(k));
            QVERIFY(box != nullptr);
            // Box ids are the colour's index plus 108, so id109 shows ColMas[1] and id110 shows
            // ColMas[2], the one this test sets.
            QCOMPARE(box->isChecked(), rays_.ColMas[k - 108] != 0);
        }
        auto* orange = d->findChild<QCheckBox*>(QStringLiteral("id110"));
        for (int k = 0; k < clicks; ++k) QTest::mouseClick(orange, Qt::LeftButton);
        Finish(d, "id1");
    });
    QCOMPARE(code, 1);
    QCOMPARE(int{rays_.ColMas[2]}, stored);
    // The neighbours must keep the start bundle's values, the first colour on and 3 to 7 off. A
    // slip by one between boxes and array would show here.
    QCOMPARE(int{rays_.ColMas[1]}, 1);
    for (int k = 3; k <= 7; ++k) QCOMPARE(int{rays_.ColMas[k]}, 0);
}

namespace {

// What the glass field shows beside it: the glass's name and its least and greatest index.
QString GlassShown(int glass) {
    const PIndOfRefMas& g = ColIndOfRef[static_cast<std::size_t>(glass)];
    // Indices are stored from position 1 up to RayColorCount. The first one serves as the start
    // for both extremes, so the loop can begin at 2.
    HReal least = g.Mas[1], greatest = g.Mas[1];
    for (int c = 2; c <= RayColorCount; ++c) {
        least = std::min(least, g.Mas[static_cast<std::size_t>(c)]);
        greatest = std::max(greatest, g.Mas[static_cast<std::size_t>(c)]);
    }
    // Builds, for instance, a name followed by ", n = " and two numbers of four decimals, with the
    // decimal sign of the default locale. The three-string form of arg replaces the places in one
    // pass, so a per cent sign inside a name would not be taken for a place.
    return QStringLiteral("%1, n = %2…%3")
        .arg(CoreText(g.Name).trimmed(), QLocale().toString(double(least), 'f', 4),
             QLocale().toString(double(greatest), 'f', 4));
}

}  // namespace

// Beside a glass or a side-type field its meaning, following what is typed; a code that means
// nothing shows nothing, and the field gives back what it always did.
void DialogsTest::meaningsBesideTheCodes_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");  // "" leaves the field as shown
    QTest::addColumn<QString>("meaning");
    // With nothing typed the meaning must be there as soon as the dialog opens. Both the lens and
    // the plate start with glass 2, so both rows expect the text of that glass.
    QTest::newRow("lens glass shown") << "lens"
                                      << "id105"
                                      << "" << GlassShown(2);
    QTest::newRow("lens glass typed") << "lens"
                                      << "id105"
                                      << "12" << GlassShown(12);
    QTest::newRow("lens glass out of range") << "lens"
                                             << "id105"
                                             << "99"
                                             << "";
    QTest::newRow("plate glass shown") << "plate"
                                       << "id113"
                                       << "" << GlassShown(2);
    QTest::newRow("lens surface refracts") << "lens"
                                           << "id102"
                                           << ""
                                           << "преломляет";
    // The blanks around the 2 are tolerated here just as they are when the field is read on
    // acceptance.
    QTest::newRow("lens surface reflects") << "lens"
                                           << "id104"
                                           << " 2 "
                                           << "отражает";
    QTest::newRow("plate side absorbs") << "plate"
                                        << "id106"
                                        << "3"
                                        << "поглощает";
    QTest::newRow("plate side of no type") << "plate"
                                           << "id109"
                                           << "4"
                                           << "";
    QTest::newRow("plate side not a number") << "plate"
                                             << "id112"
                                             << "x"
                                             << "";
}

void DialogsTest::meaningsBesideTheCodes() {
    QFETCH(QString, dialog);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, meaning);
    const QStringList before = Snapshot(dialog);
    Run(dialog, [&](QDialog* d) {
        auto* edit = d->findChild<QLineEdit*>(field);
        // The label is named after its field, for example "id105Meaning" beside "id105". A new
        // field with a meaning has to keep to this, or the lookup gives null.
        auto* label = d->findChild<QLabel*>(field + QStringLiteral("Meaning"));
        QVERIFY(edit && label);
        // The label is read straight after the typing, with no button pressed in between, so it
        // must follow the text itself and not wait for acceptance.
        if (!typed.isEmpty()) Retype(edit, typed);
        QCOMPARE(label->text(), meaning);
        // Beside the field, on its row.
        const QRect f(edit->mapTo(d, QPoint(0, 0)), edit->size());
        // Both rectangles are converted to the dialog's coordinates, because the field and its
        // label need not share a parent. The label must begin at or after the field's right edge,
        // and the two must overlap in height, which is what being on one row amounts to here.
        const QRect l(label->mapTo(d, QPoint(0, 0)), label->size());
        QVERIFY(l.left() >= f.right());
        QVERIFY(l.top() < f.bottom() && l.bottom() > f.top());
        // The two glass fields are left out: the tooltip lists the three side types and applies to
        // the type fields alone.
        if (field != QStringLiteral("id105") && field != QStringLiteral("id113"))
            QCOMPARE(label->toolTip(),
                     QStringLiteral("1 — преломляет, 2 — отражает, 3 — поглощает"));
        d->reject();
    });
    // The dialog was rejected, so not even a valid typed value, such as glass 12, may have reached
    // the record.
    QCOMPARE(Snapshot(dialog), before);
}

// Beside "Количество лучей", how many rays the count and the colours ticked make.
void DialogsTest::rayCountBesideTheCount() {
    rays_.KolvoRays = 4;
    // Clears the whole array first, as the start bundle already has a colour on. Exactly two
    // colours are then set, 1 and 4.
    rays_.ColMas = {};
    rays_.ColMas[1] = rays_.ColMas[4] = 1;
    Run("rays", [&](QDialog* d) {
        auto* count = d->findChild<QLineEdit*>(QStringLiteral("id104"));
        auto* total = d->findChild<QLabel*>(QStringLiteral("id104Meaning"));
        QVERIFY(count && total);
        // The total is the rays per colour times the colours ticked, and an even count stands for
        // one ray more. 4 gives 5 per colour, so 5 × 2 = 10; 7 is odd and stays, so 7 × 2 = 14.
        QCOMPARE(total->text(), QStringLiteral("лучей будет: 10"));
        Retype(count, QStringLiteral("7"));
        QCOMPARE(total->text(), QStringLiteral("лучей будет: 14"));
        // Ticks a third colour, ColMas[7]. The count is left at 7, so the label has to follow the
        // boxes too: 7 × 3 = 21.
        QTest::mouseClick(d->findChild<QCheckBox*>(QStringLiteral("id115")), Qt::LeftButton);
        QCOMPARE(total->text(), QStringLiteral("лучей будет: 21"));
        Retype(count, QStringLiteral("0"));
        // Zero is even as well, so one ray per colour remains: 1 × 3 = 3.
        QCOMPARE(total->text(), QStringLiteral("лучей будет: 3"));
        // A count outside the range makes no total, so the label goes empty instead of showing a
        // number for it.
        Retype(count, QStringLiteral("-1"));
        QCOMPARE(total->text(), QString());
        d->reject();
    });
}

// The flat mirror's box: checked while both sides reflect, and what it shows is what is kept.
void DialogsTest::flatMirrorSides_data() {
    QTest::addColumn<int>("bothSides");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("stored");
    QTest::newRow("both sides untouched") << 1 << 0 << 1;
    QTest::newRow("made one-sided") << 1 << 1 << 0;
    QTest::newRow("made two-sided") << 0 << 1 << 1;
    QTest::newRow("one-sided untouched") << 0 << 0 << 0;
}

void DialogsTest::flatMirrorSides() {
    QFETCH(int, bothSides);
    QFETCH(int, clicks);
    QFETCH(int, stored);
    flatMirror_.BothSides = static_cast<std::int16_t>(bothSides);
    const int code = Run("flat mirror", [&](QDialog* d) {
        auto* box = d->findChild<QCheckBox*>(QStringLiteral("id102"));
        QVERIFY(box != nullptr);
        QCOMPARE(box->isChecked(), bothSides == 1);
        for (int k = 0; k < clicks; ++k) QTest::mouseClick(box, Qt::LeftButton);
        Finish(d, "id1");
    });
    QCOMPARE(code, 1);
    QCOMPARE(int{flatMirror_.BothSides}, stored);
    // Ticking the box must leave the length at its default of 100.
    QCOMPARE(flatMirror_.Len, HReal(100));
}

// A concave or self-crossing outline is told, and accepted all the same; a convex one, or a
// triangle (two corners on one line with the third side), is not told.
void DialogsTest::plateOutlineWarns_data() {
    // Eight numbers are typed as text in the order of the comment. An empty warning means that no
    // box may appear.
    QTest::addColumn<QStringList>("corners");  // X1 Y1 X2 Y2 X3 Y3 X4 Y4
    QTest::addColumn<QString>("warning");
    QTest::newRow("rectangle") << QStringList{"0", "0", "200", "0", "200", "50", "0", "50"} << "";
    // Corner 2 at (100,0) lies on the straight line from (0,0) to (200,0), so the outline does not
    // turn there. A turn of zero must not count as concave.
    QTest::newRow("triangle") << QStringList{"0", "0", "100", "0", "200", "0", "0", "50"} << "";
    // The line from corner 2 at (200,0) to corner 4 at (0,50) passes x = 100 at height 25. Corner
    // 3 is at height 20, inside that line, so the outline bends inwards there.
    QTest::newRow("arrow head") << QStringList{"0", "0", "200", "0", "100", "20", "0", "50"}
                                << "Четырёхугольник не выпуклый.";
    // The side from (200,0) to (0,50) and the side from (200,50) back to (0,0) meet at (100,25).
    // This shape gets its own message and not the one about being concave.
    QTest::newRow("bow tie") << QStringList{"0", "0", "200", "0", "0", "50", "200", "50"}
                             << "Стороны четырёхугольника пересекаются.";
}

void DialogsTest::plateOutlineWarns() {
    QFETCH(QStringList, corners);
    QFETCH(QString, warning);
    // Ids of X and Y for corners 1 to 4, in the order of the row's numbers. 103, 106 and 109 are
    // left out because they are side types.
    const int ids[8] = {101, 102, 104, 105, 107, 108, 110, 111};
    bool shown = false;
    QString text;
    const int code = Run("plate", [&](QDialog* d) {
        for (int k = 0; k < 8; ++k) Retype(Edit(d, ids[k]), corners[k]);
        // Built after the typing and before the button is pressed, so that it meets the box opened
        // by the acceptance.
        MessageBoxAnswer answer;
        Finish(d, QStringLiteral("id1"));
        // Copied out because `answer` is gone once the lambda returns, while the checks come after
        // Run.
        shown = answer.shown();
        text = answer.text();
    });
    // One press of Ok is enough even with a warning: the dialog ends with 1 and needs no second
    // confirmation.
    QCOMPARE(code, 1);
    QCOMPARE(shown, !warning.isEmpty());
    if (shown) QCOMPARE(text, warning);
    QCOMPARE(static_cast<double>(plate_.X3), corners[4].toDouble());
    QCOMPARE(static_cast<double>(plate_.Y4), corners[7].toDouble());
}

// A lens that could not be made is told, and accepted all the same; a sound one is not told.
void DialogsTest::lensFlawsWarn_data() {
    QTest::addColumn<QStringList>("fields");  // Rad1 Rad2 Dist Dsvet
    QTest::addColumn<QString>("warning");
    QTest::newRow("default lens") << QStringList{"200", "-150", "70", "200"} << "";
    // With radius 100 and diameter 200 each surface is a full half sphere, 100 deep. The two
    // depths add up to the distance of 200, so the rims just touch, and touching is still allowed.
    // The diameter equals the sphere's own, which is allowed as well.
    QTest::newRow("rims that meet") << QStringList{"100", "-100", "200", "200"} << "";
    // At half the diameter, 50, each surface is 100 − √(100² − 50²) ≈ 13.4 deep. Together that is
    // about 26.8, more than the distance of 20, so the surfaces cross before they reach the rim.
    QTest::newRow("rims crossed") << QStringList{"100", "-100", "20", "100"}
                                  << "Поверхности линзы пересекаются.";
    // The first sphere is 100 across and cannot carry a diameter of 150. The distance of 120 is
    // large enough to keep the surfaces apart, so this flaw comes alone.
    QTest::newRow("wider than a sphere")
        << QStringList{"50", "-200", "120", "150"} << "Диаметр больше диаметра сферы.";
    // Both flaws arrive in one box, one per line and the crossing first. The order is part of the
    // expected text.
    QTest::newRow("both") << QStringList{"50", "-50", "10", "150"}
                          << "Поверхности линзы пересекаются.\nДиаметр больше диаметра сферы.";
}

void DialogsTest::lensFlawsWarn() {
    QFETCH(QStringList, fields);
    QFETCH(QString, warning);
    // Matches the order of the row's numbers: first radius, second radius, distance, diameter. The
    // ids between them are the surface types and the glass, which keep their start values.
    const int ids[4] = {101, 103, 106, 107};
    bool shown = false;
    QString text;
    const int code = Run("lens", [&](QDialog* d) {
        for (int k = 0; k < 4; ++k) Retype(Edit(d, ids[k]), fields[k]);
        MessageBoxAnswer answer;
        Finish(d, QStringLiteral("id1"));
        shown = answer.shown();
        text = answer.text();
    });
    QCOMPARE(code, 1);
    // Checks both directions: a flaw must bring up the box, and a sound lens must not.
    QCOMPARE(shown, !warning.isEmpty());
    if (shown) QCOMPARE(text, warning);
    // The values must be stored as typed even when a warning was shown, since the warning informs
    // and does not refuse.
    QCOMPARE(static_cast<double>(lens_.Rad1), fields[0].toDouble());
    QCOMPARE(static_cast<double>(lens_.Dist), fields[2].toDouble());
    QCOMPARE(static_cast<double>(lens_.Dsvet), fields[3].toDouble());
}

// Supplies main with an application object, which the widgets need, and runs the slots. The class
// is declared in a source file and not in a header, so the moc output has to be included below for
// Q_OBJECT to link.
QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
