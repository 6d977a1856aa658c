// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as it starts: title, menu, the start-up file and the command-line rule,
// and the fatal error box (in a child process, since it ends the program).

#include <QMenuBar>
#include <QProcess>
#include <QtTest>
#include <iostream>
#include <thread>

#include "foundation/fatal_error.h"
#include "ui/fatal_error_box.h"
#include "ui/startup.h"
#include "ui/trace_guard.h"
#include "ui/window_place.h"
#include "window_fixture.h"

using namespace lumo::test;

namespace {

// The child: shows the fatal error box for code N (optionally in the middle of a trace, or
// raised on a thread of its own),
// prints what it showed, answers it, and is expected to end with code 0.
int RunFatalChild(int argc, char* argv[]) {
    // The arguments are those fatalErrorBox passes: argv[2] the code, argv[3] the answer, argv[4]
    // the circumstance, absent when the error is raised plainly. main has checked that the first
    // three are there.
    QApplication app(argc, argv);
    const int code = std::atoi(argv[2]);
    const QString answer = QString::fromLatin1(argv[3]);
    const QString when = argc > 4 ? QString::fromLatin1(argv[4]) : QString();
    const bool duringTrace = when == "trace";
    InstallFatalErrorBox();
    QTimer poll;
    // The box is modal and holds up the code that raised the error, so it has to be answered from
    // a timer that runs in the box's own event loop. Ticks before the box appears do nothing.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        // Stopped before the click, so the box is printed and answered once.
        poll.stop();
        // One line for the parent process to compare: title, text, the button flags as a number,
        // and 1 when the box has no parent widget. std::endl flushes it, which matters because the
        // answer below ends the process.
        std::cout << box->windowTitle().toStdString() << '|' << box->text().toStdString() << '|'
                  << int(box->standardButtons()) << '|' << (box->parentWidget() == nullptr)
                  << std::endl;
        // Whatever is not "ok" presses Cancel. Both answers are expected to end the program in the
        // same way.
        QTest::mouseClick(box->button(answer == "ok" ? QMessageBox::Ok : QMessageBox::Cancel),
                          Qt::LeftButton);
    });
    poll.start(5);
    // The optional lets the guard exist in the "trace" case alone and yet live to the end of the
    // function, so the error raised from the event loop falls within its lifetime.
    std::optional<TraceGuard> guard;
    if (duringTrace) guard.emplace(nullptr, [] {});
    // A zero timer fires once the event loop runs, so the error is raised inside exec() and not
    // before it. The values are captured by copy, which the detached thread needs as well;
    // detaching is required because destroying a joinable std::thread terminates the program.
    QTimer::singleShot(0, [code, when] {
        // Raised on a thread of its own, as on a thread of a launch.
        if (when == "thread")
            std::thread([code] { H_Error(static_cast<std::int16_t>(code)); }).detach();
        else
            H_Error(static_cast<std::int16_t>(code));
    });
    app.exec();
    // Differs from the 0 the parent expects, so a program that outlives its error fails the exit
    // code check.
    return 99;  // not reached: the error ends the program
}

}  // namespace

// Opens real windows in this process for the title, menus, keys, placement and start-up file. The
// fatal error cannot be tested that way, so its test starts this same executable again, and main
// sends that child to RunFatalChild.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // The file name and the saved flag are global, so they are reset on both sides of each row.
    void init() { ResetProgramState(); }
    void cleanup() { ResetProgramState(); }

    void titleAndMenu();
    void noShortcuts();
    void normalPlaceUnderTheMaximised();
    void commandLineRule_data();
    void commandLineRule();
    void startupFile_data();
    void startupFile();
    void fatalErrorBox_data();
    void fatalErrorBox();
};

void MainWindowTest::titleAndMenu() {
    auto win = OpenWindow();
    QVERIFY(win);
    QCOMPARE(win->windowTitle(),
             QStringLiteral(" Компьютерное моделирование оптических процессов"));
    // The whole bar is flattened into strings for a single comparison: a menu gives
    // "caption[item=number,...]", an entry without one "caption=number". A separator has no text
    // and shows as "=0", so its place is checked too.
    QStringList bar;
    for (QAction* a : win->menuBar()->actions()) {
        QString entry = a->text();
        if (QMenu* m = a->menu()) {
            QStringList items;
            for (QAction* item : m->actions())
                items << QStringLiteral("%1=%2").arg(item->text()).arg(CommandOf(item));
            entry += "[" + items.join(',') + "]";
        } else {
            entry += QStringLiteral("=%1").arg(CommandOf(a));
        }
        bar << entry;
    }
    // "Правка" and "Вид" are no numbered menus, nor the items after the numbered ones of
    // "Система": they carry no command number.
    QCOMPARE(bar, (QStringList{
                      "&Система[Новая схема=1003,Записать файл=1001,Считать файл=1002,"
                      "Записать=0,Недавние файлы=0,=0,Сохранить рисунок…=0,Печать…=0,=0,"
                      "Выход=0]",
                      "Правка[Отменить=0,Повторить=0,=0,Удалить элемент=0]",
                      "Вид[Увеличить=0,Уменьшить=0,Масштаб 1:1=0,Показать всё=0,=0,Сетка=0,"
                      "Трассировать при перемещении=0,Инспектор луча=0,Нормали и углы=0,"
                      "Фокус пучка=0,Изображение=0,Продолжения лучей=0,Построение изображения=0,"
                      "Экран=0,Линейка=0,"
                      "Список элементов=0,=0,Толщина лучей=0,Спектральные цвета=0,Лучи до края=0]",
                      "Лучи[Запустить луч=202,Параметры луча=203,Прочитать луч=204,"
                      "Записать луч=205]",
                      "Элементы[Создание=301]",
                      "Перерисовка=201",
                      "Запуск луча=202",
                      "Справка[Руководство=0,О программе=0]",
                  }));
    // Ten agrees with the numbered entries above: three under "Система", four under "Лучи", one
    // under "Элементы" and two on the bar itself. 202 counts twice, being both "Запустить луч" and
    // "Запуск луча".
    QCOMPARE(win->Commands().size(), 10);
    QCOMPARE(win->Scene().GetCount(), 0);
    // An untouched empty scene counts as saved, so closing it has nothing to ask about.
    QVERIFY(FlagSave);
}

// Of the numbered commands only the scheme's files have keys, the desktop's usual ones; undo,
// redo, the zoom, the desktop's commands and the manual have Qt's standard ones.
void MainWindowTest::noShortcuts() {
    auto win = OpenWindow();
    QVERIFY(win);
    // Expected keys by caption, in Russian because no translation is installed here. The zoom keys
    // are asked of Qt, since its standard bindings differ between platforms; the rest are fixed.
    const std::map<QString, QList<QKeySequence>> zoom{
        {QStringLiteral("Увеличить"), QKeySequence::keyBindings(QKeySequence::ZoomIn)},
        {QStringLiteral("Уменьшить"), QKeySequence::keyBindings(QKeySequence::ZoomOut)},
        {QStringLiteral("Масштаб 1:1"), {QKeySequence("Ctrl+0")}},
        {QStringLiteral("Новая схема"), {QKeySequence("Ctrl+N")}},
        {QStringLiteral("Считать файл"), {QKeySequence("Ctrl+O")}},
        {QStringLiteral("Записать файл"), {QKeySequence("Ctrl+Shift+S")}},
        {QStringLiteral("Записать"), {QKeySequence("Ctrl+S")}},
        {QStringLiteral("Выход"), {QKeySequence("Ctrl+Q")}},
        {QStringLiteral("Удалить элемент"), {QKeySequence("Del")}},
    };
    for (QAction* a : win->findChildren<QAction*>()) {
        if (zoom.count(a->text())) {
            QCOMPARE(a->shortcuts(), zoom.at(a->text()));
            // keyBindings can return an empty list on some platform, and the comparison above
            // would then pass for an action without a key.
            QVERIFY(!a->shortcuts().isEmpty());
        } else if (a->text() == QStringLiteral("Руководство")) {
            QCOMPARE(a->shortcuts(), QKeySequence::keyBindings(QKeySequence::HelpContents));
        } else if (a == win->History().UndoAction()) {
            // Undo and redo are recognised by their pointers, so their captions play no part.
            QCOMPARE(a->shortcuts(), QList<QKeySequence>{QKeySequence("Ctrl+Z")});
        } else if (a == win->History().RedoAction()) {
            QCOMPARE(a->shortcuts(),
                     (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
        } else {
            // A key given to a new action fails here until it is added to the expectations above;
            // the message names the action.
            QVERIFY2(a->shortcut().isEmpty(), qPrintable(a->text()));
        }
    }
}

// Shown maximised as the program shows it, then un-maximised: two thirds of the screen (wider
// where the menu bar needs it, up to the screen's width), centred, wide enough for the whole
// menu bar.
void MainWindowTest::normalPlaceUnderTheMaximised() {
    TWin win;
    // The place is set before the window is shown maximised, because showNormal() returns to the
    // geometry it had before. The window is made directly so that it is first shown maximised.
    SetNormalPlace(win);
    win.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&win));
    win.showNormal();
    const QRect room = win.screen()->availableGeometry();
    const QSize twoThirds = room.size() * 2 / 3;
    // On a screen of 1920 by 1080 two thirds are 1280 by 720. A bar needing 1400 widens the window
    // to 1400 by 720, and one needing 2000 would be held at 1920.
    const int barWidth = std::min(room.width(), win.menuBar()->sizeHint().width());
    // Retried, since the window system may apply the new size some time after showNormal()
    // returns.
    QTRY_COMPARE(win.geometry().size(),
                 QSize(std::max(twoThirds.width(), barWidth), twoThirds.height()));
    // QRect::center() works in whole pixels, so with even and odd sizes the two centres can differ
    // by one.
    QVERIFY(std::abs(win.geometry().center().x() - room.center().x()) <= 1);
    QVERIFY(std::abs(win.geometry().center().y() - room.center().y()) <= 1);
    // The bar's width is not capped here, so the check also needs a screen at least as wide as the
    // bar.
    QVERIFY(win.width() >= win.menuBar()->sizeHint().width());
}

void MainWindowTest::commandLineRule_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("fileName");
    // A scene is named only by exactly one argument after the program's name; with two the result
    // is empty, as with none. The space in the second row checks that a path is kept whole.
    QTest::newRow("none") << QStringList{"lumo"} << "";
    QTest::newRow("one") << QStringList{"lumo", "/tmp/a b.lum"} << "/tmp/a b.lum";
    QTest::newRow("two") << QStringList{"lumo", "a.lum", "b.lum"} << "";
}

void MainWindowTest::commandLineRule() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, fileName);
    QCOMPARE(QString::fromStdString(StartupFileArguments(arguments).scene), fileName);
}

void MainWindowTest::startupFile_data() {
    QTest::addColumn<QString>("file");  // "good", "bad", "missing", "folder"
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("components");

    QTest::newRow("good file") << "good"
                               << "" << 2;
    // One component is expected, not none: what was read before the bad record stays in the scene.
    QTest::newRow("stops on a bad record") << "bad"
                                           << "Ошибка при чтении файла" << 1;
    QTest::newRow("missing file") << "missing"
                                  << "Ошибка при открытии файла" << 0;
    // A folder exists under the name but cannot be read as a file, and it is reported like a
    // missing one.
    QTest::newRow("a folder") << "folder"
                              << "Ошибка при открытии файла" << 0;
}

void MainWindowTest::startupFile() {
    QFETCH(QString, file);
    QFETCH(QString, message);
    QFETCH(int, components);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    {
        // Two components saved by the program itself.
        auto win = OpenWindow();
        // The block ends this window's life before the state is reset and the second window opens.
        QVERIFY(win);
        AddPlate(win->Scene(), PCoord{100, 100, 0});
        AddLens(win->Scene(), PCoord{400, 300, 0});
        ModalSequence user({ChooseFile(dir.filePath("good.lum"))});
        Trigger(*win, cm_HFileSave);
        QVERIFY(user.finished());
    }
    QFile good(dir.filePath("good.lum"));
    QVERIFY(good.open(QIODevice::ReadOnly));
    const QByteArray saved = good.readAll();
    QFile bad(dir.filePath("bad.lum"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // The last of the two records is cut off at its "ELEMENT" line and replaced by one with the
    // kind 77, which the reader refuses. One good record remains in front of it.
    bad.write(saved.left(saved.lastIndexOf("ELEMENT")) + "ELEMENT\r\n77\r\n");
    // Closing writes out what is still buffered, so the window reads the complete file.
    bad.close();
    QVERIFY(QDir(dir.path()).mkdir("folder.lum"));

    ResetProgramState();
    const QString path = dir.filePath(file + ".lum");
    // Set after the reset, which would otherwise undo it, and before the window opens, since the
    // start-up file is read then.
    FileName = path.toStdString();
    BoxSeen box;
    std::optional<ModalSequence> user;
    // Steps are set up only where a box is due. In the good row nothing fills box, and its empty
    // text equals the row's empty message.
    if (!message.isEmpty()) user.emplace(std::vector<ModalStep>{Answer(QMessageBox::Ok, &box)});
    auto win = OpenWindow();
    QVERIFY(win);
    if (user) QTRY_VERIFY(user->finished());
    QCOMPARE(box.text, message);
    if (!message.isEmpty()) QCOMPARE(box.title, QStringLiteral("Внимание !"));
    QCOMPARE(win->Scene().GetCount(), components);
    // The name is kept even when the file could not be opened or was read in part, and the scene
    // still counts as saved.
    QCOMPARE(QString::fromStdString(FileName), path);
    QVERIFY(FlagSave);
    // Black pixels show that the elements were drawn at the start and not merely loaded; the
    // threshold is low because only their presence matters.
    if (components > 0) QVERIFY(CountPixels(win->Canvas().Image(), qRgb(0, 0, 0)) > 100);
}

void MainWindowTest::fatalErrorBox_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("text");

    QTest::newRow("glass number, OK")
        << 13 << "ok"
        << ""
        << "Номер стекла указаный в подпрограмме GetIndOfRef выходит за граници диапазона";
    // A code without a text of its own gives the general message with the number joined on
    // directly, so 2 ends in "номером2" and -7 keeps its sign.
    QTest::newRow("code 2, Cancel") << 2 << "cancel"
                                    << ""
                                    << " Неизвестная ошибка. номером2";
    QTest::newRow("negative code") << -7 << "ok"
                                   << ""
                                   << " Неизвестная ошибка. номером-7";
    QTest::newRow("in the middle of a trace") << 10 << "ok"
                                              << "trace"
                                              << "You want эrelease DC but The buf of DC is Empty";
    QTest::newRow("on a tracing thread")
        << 5 << "ok"
        << "thread"
        << " Refraction: Ray do not intersect with line , but you call refraction ";
}

void MainWindowTest::fatalErrorBox() {
    QFETCH(int, code);
    QFETCH(QString, answer);
    QFETCH(QString, when);
    QFETCH(QString, text);
    QProcess child;
    QStringList args{"--fatal-child", QString::number(code), answer};
    // Added only when set, so that the child sees four arguments and takes the circumstance as
    // empty.
    if (!when.isEmpty()) args << when;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the child show its box without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), args);
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    // 0 comes from the fatal error's own way out; 99 would mean the event loop had returned.
    QCOMPARE(child.exitCode(), 0);
    // trimmed() drops the line's end. The leading space some messages have survives, as the title
    // stands before it.
    const QString shown = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    const int okCancel = int(QMessageBox::Ok | QMessageBox::Cancel);
    // The final 1 is the child's sign that the box had no parent.
    QCOMPARE(shown, QStringLiteral("Ошибка|%1|%2|1").arg(text).arg(okCancel));
}

int main(int argc, char* argv[]) {
    // Decided before the QApplication below is made, since the child creates its own and a process
    // may hold only one. It is also why main is written out here: QtTest would not know the
    // argument.
    if (argc >= 4 && QString::fromLatin1(argv[1]) == "--fatal-child")
        return RunFatalChild(argc, argv);
    QApplication app(argc, argv);
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"
