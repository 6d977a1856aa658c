// SPDX-License-Identifier: GPL-3.0-or-later
// The window in each of its languages: the option that chooses one, the refusal of one it
// does not speak, and what the window shows in it (the menu bar, the added menus, a dialog,
// the element list over the core's names). Russian is the window as it always was.

#include "foundation/language.h"

#include <QMenuBar>
#include <QProcess>
#include <QtTest>

#include "ui/command_line.h"
#include "ui/element_list_dock.h"
#include "ui/element_list_model.h"
#include "window_fixture.h"

using namespace lumo::test;

namespace {

// text() gives a caption with its mnemonic ampersand, so the expected lists hold it too:
// "&System", not "System". Entries come in bar order, whether or not they open a menu.
QStringList BarCaptions(TWin& win) {
    QStringList captions;
    for (QAction* entry : win.menuBar()->actions()) captions << entry->text();
    return captions;
}

// A null entry, or one without a menu, gives an empty list. windowTexts relies on it: value(0) and
// value(1) of the bar's actions are null when the bar is too short, and the comparison then fails
// instead of the test crashing. Separators are left out, having no caption to translate.
QStringList ItemCaptions(QAction* entry) {
    QStringList captions;
    if (entry && entry->menu())
        for (QAction* item : entry->menu()->actions())
            if (!item->isSeparator()) captions << item->text();
    return captions;
}

// What a dialog or a message box shows: its title, its text and the texts of its buttons.
QString DialogTexts(QWidget* w) {
    // The order of the parts is fixed, because the expected strings are compared whole. A message
    // box gives "Warning|The file is not saved. Save it?|&Yes|&No"; another dialog has no text
    // part and goes from the title straight to its buttons.
    QStringList texts{w->windowTitle()};
    if (auto* box = qobject_cast<QMessageBox*>(w)) texts << box->text();
    // findChildren searches the whole tree below the widget, so buttons inside a nested button box
    // are found as well.
    for (QPushButton* button : w->findChildren<QPushButton*>()) texts << button->text();
    return texts.join('|');
}

// The next modal widget's texts taken, then it is answered by `answer`.
ModalStep Seen(QString& texts, ModalStep answer) {
    // The string is held by reference and has to outlive the sequence the step is given to; the
    // answer is copied. The texts are read first, because the answer ends the dialog.
    return [&texts, answer](QWidget* w) {
        texts = DialogTexts(w);
        answer(w);
    };
}

}  // namespace

// Tests the language from the outside in. The parser is called directly with argument lists, the
// built program is then run as a child process to see what it prints and returns, and last a
// window is opened in this process and its texts are read. Each test but its data is table-driven:
// the slot named with _data fills the rows, and Qt runs the slot once for each row.
class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    // Qt calls init before each data row, so one row's language test does not start from the scene
    // or flags another row left.
    void init() { ResetProgramState(); }

    // "code" and "rest" are what the parser should return. "rest" begins with the program's name,
    // as the arguments do, though the parser returns the files alone.
    void option_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("rest");
        QTest::addColumn<bool>("refused");
        const QString lumo = QStringLiteral("lumo");
        QTest::newRow("none") << QStringList{lumo, "a.lum"} << "ru" << QStringList{lumo, "a.lum"}
                              << false;
        QTest::newRow("english before the files")
            << QStringList{lumo, "--lang", "en", "a.lum", "b.RAY"} << "en"
            << QStringList{lumo, "a.lum", "b.RAY"} << false;
        QTest::newRow("russian after a file") << QStringList{lumo, "a.lum", "--lang", "ru"} << "ru"
                                              << QStringList{lumo, "a.lum"} << false;
        QTest::newRow("with an equals sign")
            << QStringList{lumo, "--lang=en"} << "en" << QStringList{lumo} << false;
        // A repeated option is no error: "en" is read first and then replaced by "ru".
        QTest::newRow("the last one counts") << QStringList{lumo, "--lang", "en", "--lang", "ru"}
                                             << "ru" << QStringList{lumo} << false;
        // In the refused rows the code and the rest are only fillers, since option() returns
        // before it compares them.
        QTest::newRow("unknown") << QStringList{lumo, "--lang", "de"} << "" << QStringList{}
                                 << true;
        QTest::newRow("upper case is another code")
            << QStringList{lumo, "--lang", "EN"} << "" << QStringList{} << true;
        // An empty code is refused like an unknown one; it does not fall back to the default
        // language.
        QTest::newRow("empty after equals")
            << QStringList{lumo, "--lang="} << "" << QStringList{} << true;
        QTest::newRow("code missing") << QStringList{lumo, "--lang"} << "" << QStringList{} << true;
    }

    void option() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, code);
        QFETCH(QStringList, rest);
        QFETCH(bool, refused);
        // "ru" is the language to use when no --lang is given, which is what the row "none" gets
        // back. The last argument says that Qt has already taken its own options, so whatever is
        // left must be the program's.
        const WindowCommandLine line =
            ParseWindowCommandLine(arguments, QStringLiteral("ru"), true);
        // A refusal is known only by a non-empty error text. The wording is not compared here,
        // just whether there is one.
        QCOMPARE(!line.error.isEmpty(), refused);
        if (refused) return;
        QCOMPARE(line.language, code);
        // The program's name is put back in front before comparing: {"lumo"} + {"a.lum", "b.RAY"}
        // equals the row's rest.
        QCOMPARE(QStringList{arguments[0]} + line.files, rest);
    }

    // Help and version wherever they stand; the locale's language without --lang; an option
    // nobody knows refused only once Qt has taken its own ones (which are words after one
    // dash, so "-visual" asks for no version).
    void commandLine_data() {
        // "error" is a fragment the message must contain, and an empty one means there must be no
        // message. "platformTaken" goes to the parser as its third argument.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("platformTaken");
        QTest::addColumn<bool>("help");
        QTest::addColumn<bool>("version");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("error");
        const QString lumo = QStringLiteral("lumo");
        // The test passes "en" as the locale's language, so "en" is expected wherever --lang is
        // absent.
        QTest::newRow("the locale's language")
            << QStringList{lumo, "a.lum"} << true << false << false << "en"
            << "";
        QTest::newRow("version after a file and a language")
            << QStringList{lumo, "a.lum", "--lang", "ru", "--version"} << true << false << true
            << "ru"
            << "";
        QTest::newRow("short version") << QStringList{lumo, "-v"} << true << false << true << "en"
                                       << "";
        QTest::newRow("help after a file")
            << QStringList{lumo, "a.lum", "--help"} << true << true << false << "en"
            << "";
        QTest::newRow("short help") << QStringList{lumo, "-h"} << true << true << false << "en"
                                    << "";
        // Qt's options and their values are still in the list here, since platformTaken is false,
        // and they must raise no error. "-visual" begins with the letter of "-v" and must still
        // leave version false.
        QTest::newRow("a platform option before the application")
            << QStringList{lumo, "-visual", "x", "-stylesheet", "s.qss", "a.lum"} << false << false
            << false << "en"
            << "";
        // With platformTaken true the same kind of leftover is an error that names the option. The
        // language is compared even so, and stays "en".
        QTest::newRow("an unknown option after it")
            << QStringList{lumo, "--fast", "a.lum"} << true << false << false << "en"
            << "--fast";
        QTest::newRow("a file that looks like an option, after --")
            << QStringList{lumo, "--", "-a.lum"} << true << false << false << "en"
            << "";
    }

    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, platformTaken);
        QFETCH(bool, help);
        QFETCH(bool, version);
        QFETCH(QString, code);
        QFETCH(QString, error);
        // The default is "en" here and "ru" in option(), so between them the two tests show that
        // the parser uses the language it is handed and not a fixed one.
        const WindowCommandLine line =
            ParseWindowCommandLine(arguments, QStringLiteral("en"), platformTaken);
        QCOMPARE(line.help, help);
        QCOMPARE(line.version, version);
        QCOMPARE(line.language, code);
        QVERIFY2(error.isEmpty() ? line.error.isEmpty() : line.error.contains(error),
                 qPrintable(line.error));
    }

    // `lumo --help` prints and ends without a display, in the locale's language or --lang's;
    // `--version` wherever it stands.
    void answeredWithoutAWindow_data() {
        // "locale" becomes LC_ALL of the child, "begins" is the start of its standard output, and
        // each word of "told" must occur somewhere in that output.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("begins");
        QTest::addColumn<QStringList>("told");
        const QStringList options{"--help", "--version", "--lang"};
        // The C locale names no language, and the help then comes in Russian. Only an English
        // locale or --lang en turns it to English.
        QTest::newRow("help, C locale")
            << QStringList{"--help"} << "C.UTF-8"
            << "Использование: lumo" << options + QStringList{"Коды завершения"};
        QTest::newRow("help, Russian locale") << QStringList{"a.lum", "-h"} << "ru_RU.UTF-8"
                                              << "Использование: lumo" << options;
        QTest::newRow("help, English locale")
            << QStringList{"--help"} << "en_US.UTF-8"
            << "Usage: lumo" << options + QStringList{"Exit codes", "locale"};
        // The same C locale as in the first row, so the English text can come only from --lang.
        QTest::newRow("help, English asked for")
            << QStringList{"--lang", "en", "--help"} << "C.UTF-8"
            << "Usage: lumo" << options;
        // LUMO_VERSION is a string literal joined to its neighbours at compile time. The newline
        // after it makes the match exact up to the end of the line, so a longer version number
        // would fail.
        QTest::newRow("version after the language")
            << QStringList{"--lang", "en", "--version"} << "C.UTF-8"
            << "lumo " LUMO_VERSION "\n"
            << QStringList{};
        QTest::newRow("version after a file") << QStringList{"a.lum", "--version"} << "de_DE.UTF-8"
                                              << "lumo " LUMO_VERSION "\n"
                                              << QStringList{};
    }

    void answeredWithoutAWindow() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, locale);
        QFETCH(QString, begins);
        QFETCH(QStringList, told);
        QProcess lumo;
        // The child gets this process's environment without the variables that lead to a display
        // or a Qt platform, so a program that tried to open a window would find none and not end
        // with code 0. LC_ALL outranks the other locale variables, so the row's locale decides.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name :
             {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "LC_MESSAGES", "LANG"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("LC_ALL"), locale);
        lumo.setProcessEnvironment(env);
        lumo.start(QStringLiteral(LUMO_EXE), arguments);
        // False both when the program could not be started and when it has not ended within 20
        // seconds, so a child waiting in an event loop fails here.
        QVERIFY(lumo.waitForFinished(20000));
        // Checked before the code, because the exit code means nothing after a crash.
        QCOMPARE(lumo.exitStatus(), QProcess::NormalExit);
        QCOMPARE(lumo.exitCode(), 0);
        const QString out = QString::fromUtf8(lumo.readAllStandardOutput());
        QVERIFY2(out.startsWith(begins), qPrintable(out));
        for (const QString& word : told) QVERIFY2(out.contains(word), qPrintable(word));
        // Help and version are answers, not errors: they go to standard output alone, and even a
        // warning on the other stream fails the row.
        QVERIFY(lumo.readAllStandardError().isEmpty());
    }

    // No window system is reached: a wrong language is told on standard error, code 2.
    void refusedBeforeAnyWindow_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("told");
        QTest::newRow("unknown") << QStringList{"--lang", "xx"} << "xx";
        QTest::newRow("code missing") << QStringList{"--lang"} << "--lang";
    }

    void refusedBeforeAnyWindow() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, told);
        QProcess lumo;
        // The locale is left as it is, since the checks below rest on the "lumo: " prefix and the
        // offending word, not on the language of the message.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(name));
        lumo.setProcessEnvironment(env);
        lumo.start(QStringLiteral(LUMO_EXE), arguments);
        QVERIFY(lumo.waitForFinished(20000));
        QCOMPARE(lumo.exitStatus(), QProcess::NormalExit);
        QCOMPARE(lumo.exitCode(), 2);
        // Decoded with the local encoding, which the child shares because it inherits the locale
        // variables.
        const QString error = QString::fromLocal8Bit(lumo.readAllStandardError());
        QVERIFY2(error.startsWith(QStringLiteral("lumo: ")) && error.contains(told),
                 qPrintable(error));
        QVERIFY(lumo.readAllStandardOutput().isEmpty());
    }

    // Dialog columns hold the '|' joined form DialogTexts gives; "elements" holds one "kind|glass"
    // string for each row of the list, with a dash for the mirror, which has no glass.
    void windowTexts_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("bar");
        QTest::addColumn<QStringList>("system");
        QTest::addColumn<QStringList>("edit");
        QTest::addColumn<QString>("rayDialog");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("elements");
        QTest::addColumn<QString>("mirrorDialog");
        QTest::newRow("russian")
            << "ru"
            << " Компьютерное моделирование оптических процессов"
            << QStringList{"&Система", "Правка",      "Вид",         "Лучи",
                           "Элементы", "Перерисовка", "Запуск луча", "Справка"}
            << QStringList{"Новая схема",    "Записать файл",      "Считать файл", "Записать",
                           "Недавние файлы", "Сохранить рисунок…", "Печать…",      "Выход"}
            << QStringList{"Отменить", "Повторить", "Удалить элемент"}
            << "Параметры запускаемого пучка лучей|Сохранить параметры|Отмена"
            // Qt's own buttons speak Russian too.
            << "Внимание|Файл не записан .Записать ? |&Да|&Нет"
            << QStringList{"Сферическое Зеркало|—", "Четырёхугольник|Стекло 4", "Линза|Стекло 2"}
            // The Russian caption stays as it was; in English it names the mirror.
            << "Плоско параллельная пластинка";
        QTest::newRow("english") << "en"
                                 << " Computer modelling of optical processes"
                                 << QStringList{"&System",  "Edit",   "View",        "Rays",
                                                "Elements", "Redraw", "Launch rays", "Help"}
                                 << QStringList{"New scheme", "Save file",    "Open file",
                                                "Save",       "Recent files", "Save picture…",
                                                "Print…",     "Exit"}
                                 << QStringList{"Undo", "Redo", "Delete element"}
                                 << "Parameters of the bundle to launch|Save parameters|Cancel"
                                 << "Warning|The file is not saved. Save it?|&Yes|&No"
                                 << QStringList{"Spherical mirror|—", "Plate|Glass 4",
                                                "Lens|Glass 2"}
                                 << "Spherical mirror";
    }

    void windowTexts() {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QStringList, bar);
        QFETCH(QStringList, system);
        QFETCH(QStringList, edit);
        QFETCH(QString, rayDialog);
        QFETCH(QString, question);
        QFETCH(QStringList, elements);
        QFETCH(QString, mirrorDialog);
        // Installed before the window is opened, so that the texts made while it is built are
        // translated. Being declared first, it is also destroyed after the window.
        WindowLanguage translations;
        QVERIFY(translations.Install(language));
        auto win = OpenWindow();
        QVERIFY(win);
        QCOMPARE(win->windowTitle(), title);
        QCOMPARE(BarCaptions(*win), bar);
        QCOMPARE(ItemCaptions(win->menuBar()->actions().value(0)), system);
        QCOMPARE(ItemCaptions(win->menuBar()->actions().value(1)), edit);

        QString shown;
        // The steps are set up before the command is triggered, so that they are there when the
        // dialog comes up. Cancelling leaves the bundle's parameters alone.
        ModalSequence cancel({Seen(shown, CancelDialog())});
        Trigger(*win, cm_RayDial);
        QTRY_VERIFY(cancel.finished());
        QCOMPARE(shown, rayDialog);

        // A new scheme asks about saving only when there are unsaved changes, so the scene is
        // marked so first. "No" goes on without opening a file dialog.
        TakeAsUnsaved(*win);
        ModalSequence no({Seen(shown, Answer(QMessageBox::No))});
        Trigger(*win, cm_HFileNew);
        QTRY_VERIFY(no.finished());
        QCOMPARE(shown, question);

        // The names the core gives its kinds and glasses, as the element list shows them.
        P4Angle plate = TPlate::DefaultRecord();
        // A glass other than the lens's, so the list has to show each element's own: 4 for the
        // plate against 2 for the lens.
        plate.Ind = 4;
        AddLens(win->Scene(), PCoord{300, 150, 0});
        AddPlate(win->Scene(), PCoord{500, 300, 0}, plate);
        AddMirror(win->Scene(), PCoord{700, 300, 0});
        // The elements were put straight into the scene, not through a window command, so the list
        // is told to catch up before its rows are read.
        win->ElementList().Follow();
        const QAbstractItemModel& list = win->ElementList().Model();
        QStringList rows;
        for (int r = 0; r < list.rowCount(); ++r)
            rows << list.index(r, ElementListModel::Kind).data().toString() + '|' +
                        list.index(r, ElementListModel::Glass).data().toString();
        // The newest element stands first: lens, plate, mirror were added, and mirror, plate, lens
        // are expected.
        QCOMPARE(rows, elements);

        QString caption;
        // Only the title is taken, as the language of this dialog's caption is all that is
        // compared. It is read before the cancel closes the dialog.
        ModalSequence mirror({[&caption](QWidget* w) {
            caption = w->windowTitle();
            CancelDialog()(w);
        }});
        // Index 0 is the mirror, the last element added.
        win->Elements().EditElement(0);
        QTRY_VERIFY(mirror.finished());
        QCOMPARE(caption, mirrorDialog);
    }
};

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
