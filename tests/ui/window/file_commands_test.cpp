// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of "&Система" and the questions before unsaved work is lost, on real files in
// a temporary folder, with real failures: a missing file or folder, a file that cannot grow.

#include <sys/resource.h>
#include <sys/stat.h>

#include <QtTest>
#include <csignal>

#include "scene/scene_load.h"
#include "ui/file_paths.h"
#include "window_fixture.h"

using namespace lumo::test;

namespace {

// A missing or unreadable file gives an empty array, the same as an empty file. A check such as
// startsWith therefore fails on its own when the file was never written, with no separate test for
// existence.
QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// While alive, no file of this process may grow past `bytes`: a write beyond fails with EFBIG,
// as on a full disk.
class FileSizeLimit {
public:
    // By default SIGXFSZ ends the process, so it has to be ignored before the limit is lowered;
    // after that the oversized write returns an error the program can report. Only the soft limit
    // is lowered: an unprivileged process can raise it again up to the hard limit, which the
    // destructor depends on.
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Puts back the soft limit read in the constructor. SIGXFSZ stays ignored for the rest of the
    // process.
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }
    // A copy would restore the limit when it died, while the original was still meant to hold it
    // down.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
};

}  // namespace

// Qt Test runs init() and cleanup() around each test function and each data row, so every row
// starts with a new folder and a new window. A test queues its answers in a ModalSequence before
// it triggers the command, because a modal dialog holds the call until it is answered; finished()
// then shows that each expected dialog came.
class FileCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // FileName and FlagSave live outside the window, so values left by an earlier test would
        // leak into this one. They are reset before the window is opened.
        ResetProgramState();
        QVERIFY(dir_.emplace().isValid());
        win_ = OpenWindow();
        QVERIFY(win_);
    }
    void cleanup() {
        // The window goes first, while its folder still exists, and the shared state is reset once
        // no window is left to use it.
        win_.reset();
        dir_.reset();
        ResetProgramState();
    }

    void saveAndOpenAgain();
    void save_data();
    void save();
    void saveThatCannotWriteKeepsTheOldFile();
    void saveOverANamedPipeLeavesIt();
    void open_data();
    void open();
    void controlFile_data();
    void controlFile();
    void newSchemeOnASavedSceneAsksNothing();
    void canClose_data();
    void canClose();
    void questionLeftUnansweredAbandons_data();
    void questionLeftUnansweredAbandons();
    void closingRightAfterOpenAsksNothing();
    void overwriteIsAsked_data();
    void overwriteIsAsked();
    void relativePathIsSavedWhereItWasGiven();
    void resolvedPath_data();
    void resolvedPath();
    void openTellsWhatTheFileIs_data();
    void openTellsWhatTheFileIs();

private:
    // Only builds the name; nothing is created or checked. Tests use it for missing files and
    // folders too. It needs dir_ to hold a value, so it works only between init() and cleanup().
    QString Path(const QString& name) const { return dir_->filePath(name); }
    // A scene of two components, saved to `path` and left unsaved on the screen.
    void SaveTwoComponents(const QString& path);
    // Puts rays on the canvas so that a later count of zero ray pixels proves a repaint. A QVERIFY
    // that fails here leaves just this helper: the failure is recorded, but the calling test runs
    // on.
    void DrawRays() {
        Trigger(*win_, cm_Ray);
        QVERIFY(CountRayPixels(win_->Canvas().Image()) > 0);
    }

    // Optional, so that init() can make a new folder for each row and cleanup() can delete it. It
    // is declared before win_, so the window is also destroyed first if members go down by
    // themselves.
    std::optional<QTemporaryDir> dir_;
    std::unique_ptr<TWin> win_;
};

// Callers rely on the state this leaves: FileName is `path` and FlagSave is true. `path` must not
// exist yet, since the sequence holds no answer to the overwrite question.
void FileCommandsTest::SaveTwoComponents(const QString& path) {
    AddPlate(win_->Scene(), PCoord{100, 100, 0});
    AddLens(win_->Scene(), PCoord{500, 300, 10});
    // Marked unsaved first, so that FlagSave being true at the end can come only from the save.
    TakeAsUnsaved(*win_);
    ModalSequence user({ChooseFile(path)});
    Trigger(*win_, cm_HFileSave);
    QVERIFY(user.finished());
    QVERIFY(FlagSave);
}

// Saved and read again: the components come back in reverse order, FlagSave is true and the
// scene is the one of the file.
void FileCommandsTest::saveAndOpenAgain() {
    const QString path = Path("two.lum");
    SaveTwoComponents(path);
    QCOMPARE(QString::fromStdString(FileName), path);
    QVERIFY(Contents(path).startsWith("VIRO CORP. 1996 TELPRAX \r\n"));
    Trigger(*win_, cm_HFileNew);
    QCOMPARE(win_->Scene().GetCount(), 0);
    QVERIFY(FileName.empty());

    // Starts as the opposite of what is expected, so the comparison below fails if the dialog was
    // never looked at.
    QFileDialog::AcceptMode mode = QFileDialog::AcceptSave;
    QStringList filters;
    ModalSequence user({ChooseFile(path, &mode, &filters)});
    Trigger(*win_, cm_HFileOpen);
    QVERIFY(user.finished());
    QCOMPARE(mode, QFileDialog::AcceptOpen);
    QCOMPARE(filters, QStringList{"*.lum"});
    TLumoApp& root = win_->Scene();
    QCOMPARE(root.GetCount(), 2);
    QCOMPARE(int(root.GetEl(0)->Deter), int(det_Plate));
    QCOMPARE(int(root.GetEl(1)->Deter), int(det_Lens));
    // The lens was added with 10 as its third value and the plate with 0, so 10 at index 1 shows
    // that the value came back with its own component.
    QCOMPARE(static_cast<double>(root.GetEl(1)->Coord.A), 10.0);
    QVERIFY(FlagSave);
    QCOMPARE(QString::fromStdString(FileName), path);
    // A save beeps once, as save() checks, so the new scheme and the opening add one beep between
    // them.
    QCOMPARE(beeps, 2);
    QVERIFY(CountPixels(win_->Canvas().Image(), qRgb(0, 0, 0)) > 100);
}

void FileCommandsTest::save_data() {
    QTest::addColumn<QString>("typed");    // what the user types; "" cancels the dialog
    QTest::addColumn<QString>("written");  // the file that must exist afterwards, or ""
    QTest::addColumn<QString>("message");  // the error box, or ""
    QTest::addColumn<bool>("flagSave");
    QTest::addColumn<QString>("fileName");  // FileName afterwards
    QTest::addColumn<bool>("repainted");

    QTest::newRow("new file") << "a.lum"
                              << "a.lum"
                              << "" << true << "a.lum" << true;
    QTest::newRow("bare name gets .lum") << "bare"
                                         << "bare.lum"
                                         << "" << true << "bare.lum" << true;
    QTest::newRow("other extension kept") << "b.txt"
                                          << "b.txt"
                                          << "" << true << "b.txt" << true;
    // Cancelling still repaints, so the rays vanish although nothing was saved; the scene keeps
    // its name and its unsaved mark.
    QTest::newRow("cancelled") << ""
                               << ""
                               << "" << false << "old.lum" << true;
    // Unlike a cancelled dialog, a failed save leaves the picture alone and the rays stay. The
    // name typed is not taken over: FileName is still old.lum.
    QTest::newRow("missing folder") << "no/such/folder/c.lum"
                                    << ""
                                    << "Ошибка при открытии файла" << false << "old.lum" << false;
}

void FileCommandsTest::save() {
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QString, message);
    QFETCH(bool, flagSave);
    QFETCH(QString, fileName);
    QFETCH(bool, repainted);

    // Names the scene without creating old.lum. Afterwards FileName tells whether the save took
    // the new name, and the folder listing stays empty unless the save wrote something.
    win_->Document().NameFile(Path("old.lum").toStdString());
    AddPlate(win_->Scene(), PCoord{100, 100, 0});
    TakeAsUnsaved(*win_);
    win_->ReDrawMenu();
    DrawRays();

    BoxSeen box;
    // One step per expected dialog, in the order they appear. The error box is added only for rows
    // with a message, so if it fails to appear, finished() is false.
    std::vector<ModalStep> steps{typed.isEmpty() ? CancelDialog() : ChooseFile(Path(typed))};
    if (!message.isEmpty()) steps.push_back(Answer(QMessageBox::Ok, &box));
    ModalSequence user(std::move(steps));
    Trigger(*win_, cm_HFileSave);
    QVERIFY(user.finished());

    QCOMPARE(box.text, message);
    if (!message.isEmpty()) {
        QCOMPARE(box.title, QStringLiteral("Внимание !"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
    if (!written.isEmpty()) {
        QVERIFY(Contents(Path(written)).startsWith("VIRO CORP. 1996 TELPRAX \r\nELEMENT\r\n1\r\n"));
    }
    // The exact listing also shows that no temporary file was left beside the saved one and that
    // old.lum was not created.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files),
             written.isEmpty() ? QStringList() : QStringList{written});
    QCOMPARE(FlagSave, flagSave);
    QCOMPARE(QString::fromStdString(FileName), Path(fileName));
    // A failed save beeps just as a successful one does; a cancelled dialog does not.
    QCOMPARE(beeps, typed.isEmpty() ? 0 : 1);
    // DrawRays() made sure there were ray pixels before the command, so none now means the canvas
    // was painted afresh.
    QCOMPARE(CountRayPixels(win_->Canvas().Image()) == 0, repainted);
}

// A save that fails in the middle of the scene: "Ошибка при Записи в файл", the file saved
// before is untouched, and the scene stays marked unsaved.
void FileCommandsTest::saveThatCannotWriteKeepsTheOldFile() {
    const QString path = Path("kept.lum");
    SaveTwoComponents(path);
    const QByteArray before = Contents(path);
    // A third component makes the new scene differ from the file, so unchanged bytes really mean
    // that the old file was kept.
    AddPlate(win_->Scene(), PCoord{300, 500, 0});
    TakeAsUnsaved(*win_);

    BoxSeen box;
    // Three dialogs in turn: the file name, the question about replacing the existing file, and
    // the error box.
    ModalSequence user({ChooseFile(path), Answer(QMessageBox::Yes), Answer(QMessageBox::Ok, &box)});
    {
        // Half the old size is certainly too small, as the scene now holds three components
        // instead of two. The block ends the limit right after the command, so it cannot disturb
        // what follows.
        const FileSizeLimit limit(before.size() / 2);
        Trigger(*win_, cm_HFileSave);
    }
    QVERIFY(user.finished());
    QCOMPARE(box.text, QStringLiteral("Ошибка при Записи в файл"));
    QCOMPARE(Contents(path), before);
    QVERIFY(!FlagSave);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{"kept.lum"});
}

// The temporary of a save is never renamed over something that is not a file.
void FileCommandsTest::saveOverANamedPipeLeavesIt() {
    const QString pipe = Path("pipe.lum");
    // A pipe exists as a directory entry but is no regular file. With no reader, a plain blocking
    // open for writing would wait forever, so a save that opened it would hang the test.
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    AddPlate(win_->Scene(), PCoord{100, 100, 0});
    TakeAsUnsaved(*win_);
    BoxSeen box;
    // The pipe counts as an existing file for the dialog, so the overwrite question comes first
    // and the error follows the Yes.
    ModalSequence user({ChooseFile(pipe), Answer(QMessageBox::Yes), Answer(QMessageBox::Ok, &box)});
    Trigger(*win_, cm_HFileSave);
    QVERIFY(user.finished());
    QCOMPARE(box.text, QStringLiteral("Ошибка при открытии файла"));
    QVERIFY(QFileInfo::exists(pipe) && !QFileInfo(pipe).isFile());
    QVERIFY(FileName.empty());
    QVERIFY(!FlagSave);
    // QDir::Files lists regular files; on Unix a pipe appears only with QDir::System. The listing
    // also shows that the save left no temporary file behind.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::System), QStringList{"pipe.lum"});
}

void FileCommandsTest::open_data() {
    QTest::addColumn<QString>("typed");  // "good.lum", "bad.lum" (a good record, then
                                         // garbage), "missing.lum", or "" to cancel
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("components");  // afterwards
    QTest::addColumn<bool>("flagSave");
    QTest::addColumn<QString>("fileName");  // FileName afterwards; "" the one before

    QTest::newRow("good file") << "good.lum"
                               << "" << 2 << true << "good.lum";
    QTest::newRow("bare name gets .lum") << "good"
                                         << "" << 2 << true << "good.lum";
    // The one component here is the record read before the garbage, not the plate from the screen.
    // The scene takes the file's name and counts as saved, although the error is told.
    QTest::newRow("stops on a bad record") << "bad.lum"
                                           << "Ошибка при чтении файла" << 1 << true << "bad.lum";
    // Here the one component is the plate already on the screen: nothing replaced it and it is
    // still unsaved, yet FileName has become the name that could not be opened.
    QTest::newRow("missing file") << "missing.lum"
                                  << "Ошибка при открытии файла" << 1 << false << "missing.lum";
    QTest::newRow("cancelled") << ""
                               << "" << 1 << false << "";
}

void FileCommandsTest::open() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(int, components);
    QFETCH(bool, flagSave);
    QFETCH(QString, fileName);

    const QString good = Path("good.lum");
    SaveTwoComponents(good);
    const QByteArray saved = Contents(good);
    // A record's worth of the good file, then a line that is no record.
    const qsizetype second = saved.indexOf("ELEMENT", saved.indexOf("ELEMENT") + 1);
    QFile bad(Path("bad.lum"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write(saved.left(second) + "garbage\r\n");
    bad.close();

    // On the screen: one unsaved component, the question answered No.
    ResetProgramState();
    win_ = OpenWindow();
    AddPlate(win_->Scene(), PCoord{50, 500, 0});
    TakeAsUnsaved(*win_);
    // A bare name with no folder, unlike the names from Path(), so a FileName left untouched is
    // easy to tell from one set by the dialog.
    win_->Document().NameFile("before.lum");
    win_->ReDrawMenu();
    DrawRays();

    BoxSeen box;
    // The question about the unsaved plate comes before the file dialog in every row, even in the
    // one where that dialog is then cancelled.
    std::vector<ModalStep> steps{Answer(QMessageBox::No)};
    steps.push_back(typed.isEmpty() ? CancelDialog() : ChooseFile(Path(typed)));
    if (!message.isEmpty()) steps.push_back(Answer(QMessageBox::Ok, &box));
    ModalSequence user(std::move(steps));
    Trigger(*win_, cm_HFileOpen);
    QVERIFY(user.finished());

    QCOMPARE(box.text, message);
    QCOMPARE(win_->Scene().GetCount(), components);
    QCOMPARE(FlagSave, flagSave);
    QCOMPARE(QString::fromStdString(FileName),
             fileName.isEmpty() ? QStringLiteral("before.lum") : Path(fileName));
    // Every way out repaints: the rays are gone.
    QCOMPARE(CountRayPixels(win_->Canvas().Image()), 0);
}

// The question before "Новая схема" and "Считать файл" discard an unsaved scene.
void FileCommandsTest::controlFile_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("save");  // "" no save dialog, "ok", "cancel", "fail"
    QTest::addColumn<bool>("goesOn");   // the command went on
    QTest::addColumn<bool>("savedFile");

    QTest::newRow("new, No") << cm_HFileNew << false << "" << true << false;
    QTest::newRow("new, Yes, saved") << cm_HFileNew << true << "ok" << true << true;
    QTest::newRow("new, Yes, save cancelled") << cm_HFileNew << true << "cancel" << false << false;
    // A save that fails counts like one that is cancelled: the command stops and the scene is
    // kept.
    QTest::newRow("new, Yes, save failed") << cm_HFileNew << true << "fail" << false << false;
    QTest::newRow("open, No") << cm_HFileOpen << false << "" << true << false;
    QTest::newRow("open, Yes, saved") << cm_HFileOpen << true << "ok" << true << true;
    QTest::newRow("open, Yes, save cancelled")
        << cm_HFileOpen << true << "cancel" << false << false;
}

void FileCommandsTest::controlFile() {
    QFETCH(int, command);
    QFETCH(bool, yes);
    QFETCH(QString, save);
    QFETCH(bool, goesOn);
    QFETCH(bool, savedFile);

    AddPlate(win_->Scene(), PCoord{100, 100, 0});
    TakeAsUnsaved(*win_);
    const QString target = Path("saved.lum");

    BoxSeen box;
    // `box` records only the question. The error box of the "fail" case is answered without being
    // recorded, so it cannot overwrite what is compared below.
    std::vector<ModalStep> steps{Answer(yes ? QMessageBox::Yes : QMessageBox::No, &box)};
    if (save == "ok") steps.push_back(ChooseFile(target));
    if (save == "cancel") steps.push_back(CancelDialog());
    if (save == "fail") {
        // The folder does not exist, so the save fails and its error box needs an answer of its
        // own.
        steps.push_back(ChooseFile(Path("missing/x.lum")));
        steps.push_back(Answer(QMessageBox::Ok));
    }
    bool openDialogShown = false;
    // The open dialog is expected only if the command gets past the question. The step notes that
    // it really was a file dialog, then cancels it.
    if (goesOn && command == cm_HFileOpen) {
        steps.push_back([&](QWidget* w) {
            openDialogShown = qobject_cast<QFileDialog*>(w) != nullptr;
            CancelDialog()(w);
        });
    }
    ModalSequence user(std::move(steps));
    Trigger(*win_, command);
    QVERIFY(user.finished());

    QCOMPARE(box.text, QStringLiteral("Файл не записан .Записать ? "));
    QCOMPARE(box.title, QStringLiteral("Внимание"));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(QFile::exists(target), savedFile);
    if (command == cm_HFileNew) {
        QCOMPARE(win_->Scene().GetCount(), goesOn ? 0 : 1);
        // An empty new scheme counts as saved, so FlagSave is true when the command went on; when
        // it was abandoned the scene keeps its unsaved mark.
        QCOMPARE(FlagSave, goesOn);
        if (goesOn) QVERIFY(FileName.empty());
    } else {
        QCOMPARE(openDialogShown, goesOn);
        // One component in both cases: either the command was abandoned or the open dialog was
        // cancelled. Answering No does not by itself clear the scene; that waits until a file is
        // chosen.
        QCOMPARE(win_->Scene().GetCount(), 1);
    }
}

void FileCommandsTest::newSchemeOnASavedSceneAsksNothing() {
    SaveTwoComponents(Path("s.lum"));
    // Runs only if a dialog appears against expectation. qFail is called directly because the
    // QFAIL macro would return at once, leaving the dialog open and the test stuck; this way the
    // failure is recorded and the dialog is still rejected.
    ModalAction unexpected([](QWidget* w) {
        QTest::qFail("no question expected", __FILE__, __LINE__);
        qobject_cast<QDialog*>(w)->reject();
    });
    Trigger(*win_, cm_HFileNew);
    QVERIFY(!unexpected.ran());
    QCOMPARE(win_->Scene().GetCount(), 0);
    QVERIFY(FileName.empty());
    QVERIFY(FlagSave);
}

void FileCommandsTest::canClose_data() {
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("save");
    QTest::addColumn<bool>("closed");

    QTest::newRow("saved scene") << false << false << "" << true;
    QTest::newRow("unsaved, No") << true << false << "" << true;
    QTest::newRow("unsaved, Yes, saved") << true << true << "ok" << true;
    QTest::newRow("unsaved, Yes, save cancelled") << true << true << "cancel" << false;
    // A failed save keeps the window open, so the scene is not lost together with the file that
    // could not be written.
    QTest::newRow("unsaved, Yes, save failed") << true << true << "fail" << false;
}

void FileCommandsTest::canClose() {
    QFETCH(bool, unsaved);
    QFETCH(bool, yes);
    QFETCH(QString, save);
    QFETCH(bool, closed);

    AddPlate(win_->Scene(), PCoord{100, 100, 0});
    if (unsaved)
        TakeAsUnsaved(*win_);
    else
        TakeAsSaved(*win_);
    const QString target = Path("closing.lum");

    BoxSeen box;
    std::vector<ModalStep> steps;
    if (unsaved) steps.push_back(Answer(yes ? QMessageBox::Yes : QMessageBox::No, &box));
    if (save == "ok") steps.push_back(ChooseFile(target));
    if (save == "cancel") steps.push_back(CancelDialog());
    if (save == "fail") {
        steps.push_back(ChooseFile(Path("missing/x.lum")));
        steps.push_back(Answer(QMessageBox::Ok));
    }
    ModalSequence user(std::move(steps));
    // close() sends a close event that the window may refuse. The dialogs are answered inside this
    // call, so on return the window is either hidden or still visible.
    win_->close();
    QVERIFY(user.finished());

    if (unsaved) {
        // FileName is empty: two blanks stand between the words.
        QCOMPARE(box.text, QStringLiteral("Файл  не записан . Записать ?"));
        QCOMPARE(box.title, QStringLiteral("Внимание !"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    }
    QCOMPARE(!win_->isVisible(), closed);
    QCOMPARE(QFile::exists(target), save == "ok");
    // Closing hides the window but win_ still owns it, so the scene can be counted afterwards in
    // both outcomes.
    QCOMPARE(win_->Scene().GetCount(), 1);
}

// The question has no Cancel button: Escape and its close button answer neither Yes nor No,
// and the command (or the closing of the window) is abandoned with nothing saved and nothing
// thrown away.
void FileCommandsTest::questionLeftUnansweredAbandons_data() {
    QTest::addColumn<int>("command");  // 0: closing the window
    QTest::addColumn<bool>("escape");  // else the close button of the question
    // Two ways of dismissing the question for each of three commands give six rows.
    for (const bool escape : {true, false}) {
        const char* how = escape ? "Escape" : "close button";
        QTest::addRow("Новая схема, %s", how) << int(cm_HFileNew) << escape;
        QTest::addRow("Считать файл, %s", how) << int(cm_HFileOpen) << escape;
        QTest::addRow("closing, %s", how) << 0 << escape;
    }
}

void FileCommandsTest::questionLeftUnansweredAbandons() {
    QFETCH(int, command);
    QFETCH(bool, escape);
    AddPlate(win_->Scene(), PCoord{100, 100, 0});
    TakeAsUnsaved(*win_);
    bool closed = false;
    ModalSequence user({[&](QWidget* w) {
        QVERIFY(qobject_cast<QMessageBox*>(w) != nullptr);
        if (escape)
            PressKey(w, Qt::Key_Escape);
        else
            w->close();
        // Read inside the step, while the box is still there to ask. If the box ignored the key or
        // the close button, it is answered No so that the command can return; `closed` stays false
        // and fails the test below.
        closed = !w->isVisible();
        if (!closed) Answer(QMessageBox::No)(w);
    }});
    // Neither a save dialog nor an open dialog may follow.
    ModalAction unexpected([](QWidget* w) {
        QTest::qFail("nothing may follow the question", __FILE__, __LINE__);
        if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
    });
    if (command == 0)
        win_->close();
    else
        Trigger(*win_, command);
    QVERIFY(user.finished());
    QVERIFY(closed);
    QVERIFY(win_->isVisible());
    QCOMPARE(win_->Scene().GetCount(), 1);
    // The unsaved mark must survive as well as the component, or the next command would discard
    // the scene without asking.
    QVERIFY(win_->Document().Unsaved());
    QVERIFY(QDir(dir_->path()).isEmpty());
}

void FileCommandsTest::closingRightAfterOpenAsksNothing() {
    const QString path = Path("o.lum");
    SaveTwoComponents(path);
    AddPlate(win_->Scene(), PCoord{300, 300, 0});
    // The scene is unsaved before the opening, so a close without a question proves that reading
    // the file marked it saved.
    TakeAsUnsaved(*win_);
    {
        // No drops the extra plate, then the file is chosen. The sequence ends with its block,
        // before the watcher for unexpected dialogs is set up.
        ModalSequence user({Answer(QMessageBox::No), ChooseFile(path)});
        Trigger(*win_, cm_HFileOpen);
        QVERIFY(user.finished());
    }
    ModalAction unexpected([](QWidget* w) {
        QTest::qFail("no question expected", __FILE__, __LINE__);
        qobject_cast<QDialog*>(w)->reject();
    });
    win_->close();
    QVERIFY(!unexpected.ran());
    QVERIFY(!win_->isVisible());
}

// Saving over a file that exists asks first; No leaves the dialog open and the file as it was,
// Yes replaces it.
void FileCommandsTest::overwriteIsAsked_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("yes");
    QTest::newRow("scene, No") << cm_HFileSave << false;
    QTest::newRow("scene, Yes") << cm_HFileSave << true;
    QTest::newRow("ray file, No") << cm_WriteRay << false;
    QTest::newRow("ray file, Yes") << cm_WriteRay << true;
}

void FileCommandsTest::overwriteIsAsked() {
    QFETCH(int, command);
    QFETCH(bool, yes);
    const QString path = Path(command == cm_HFileSave ? "old.lum" : "old.RAY");
    const QByteArray before("not to be lost\r\n");
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(before);
    }
    // The folder already holds a file of other bytes, so the test can tell a replaced file from
    // one left alone.
    AddPlate(win_->Scene(), PCoord{100, 100, 0});
    TakeAsUnsaved(*win_);

    BoxSeen question;
    bool stayedOpen = false;
    // Written out here because the dialog must be looked at after the question. Return makes the
    // file dialog ask about replacing the file, and the second step answers that while keyClick is
    // still running; only then is isVisible() read.
    ModalSequence user({[&](QWidget* w) {
                            auto* dialog = qobject_cast<QFileDialog*>(w);
                            QVERIFY(dialog != nullptr);
                            auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
                            QVERIFY(edit != nullptr);
                            edit->setText(path);
                            QTest::keyClick(edit, Qt::Key_Return);
                            stayedOpen = dialog->isVisible();
                            // After No the dialog is still waiting for a name, and Trigger would
                            // not return until it is closed.
                            if (stayedOpen) dialog->reject();
                        },
                        Answer(yes ? QMessageBox::Yes : QMessageBox::No, &question)});
    Trigger(*win_, command);
    QVERIFY(user.finished());
    // Matches both old.lum and old.RAY.
    QVERIFY(question.text.contains("old."));
    QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(stayedOpen, !yes);
    if (yes) {
        QVERIFY(Contents(path) != before);
    } else {
        QCOMPARE(Contents(path), before);
    }
    // Writing the ray file leaves the scene unsaved whatever the answer. Only the scene command
    // with Yes clears the mark: both sides of the || are then false.
    QCOMPARE(win_->Document().Unsaved(), command == cm_WriteRay || !yes);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
}

// A scene named by a relative path with a folder ("sub/x.lum" on the command line) is saved
// back to that file by "Записать файл" and Enter, never to "x.lum" of the current folder.
void FileCommandsTest::relativePathIsSavedWhereItWasGiven() {
    QVERIFY(QDir(dir_->path()).mkdir("sub"));
    const QString saved = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_->path()));
    // The current folder belongs to the whole process, and a failed QVERIFY returns early. The
    // guard restores it on every way out, before cleanup() deletes the temporary folder.
    const auto back = qScopeGuard([&saved] { QDir::setCurrent(saved); });
    SaveTwoComponents(Path("sub/x.lum"));
    // A file with the same base name in the current folder. If the save dropped "sub/", it would
    // land here and change these bytes.
    const QByteArray neighbour("the current folder's own file\r\n");
    {
        QFile same(Path("x.lum"));
        QVERIFY(same.open(QIODevice::WriteOnly));
        same.write(neighbour);
    }
    win_.reset();
    ResetProgramState();
    // Set after the reset, which would otherwise come between the name and its use, and before the
    // window opens, because opening loads the named file: the count of two below comes from it.
    FileName = "sub/x.lum";
    win_ = OpenWindow();
    QCOMPARE(win_->Scene().GetCount(), 2);
    AddPlate(win_->Scene(), PCoord{300, 300, 0});
    TakeAsUnsaved(*win_);

    // Return is pressed without typing, so the name the dialog offers is itself under test. The
    // file exists, so the question about replacing it follows.
    ModalSequence user({[](QWidget* w) {
                            auto* edit = w->findChild<QLineEdit*>("fileNameEdit");
                            QVERIFY(edit != nullptr);
                            QTest::keyClick(edit, Qt::Key_Return);
                        },
                        Answer(QMessageBox::Yes)});
    Trigger(*win_, cm_HFileSave);
    QVERIFY(user.finished());
    QVERIFY(!win_->Document().Unsaved());
    QCOMPARE(Contents(Path("x.lum")), neighbour);
    // Reading the bytes again gives the two components from the file plus the one added: three in
    // sub/x.lum.
    auto again = SceneFromBytes(Contents(Path("sub/x.lum")), nullptr);
    QCOMPARE(again->GetCount(), 3);
}

void FileCommandsTest::resolvedPath_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("path");
    QTest::newRow("with a folder") << "sub/x.lum"
                                   << "/home/t"
                                   << "/home/t/sub/x.lum";
    QTest::newRow("bare name") << "x.lum"
                               << "/home/t"
                               << "/home/t/x.lum";
    // Joined this is /home/t/../a/./x.lum; ".." removes "t" and "." drops out, leaving
    // /home/a/x.lum.
    QTest::newRow("up and dot") << "../a/./x.lum"
                                << "/home/t"
                                << "/home/a/x.lum";
    QTest::newRow("full path stays") << "/srv/x.lum"
                                     << "/home/t"
                                     << "/srv/x.lum";
    // An empty name means no file, so it must not turn into the path of the folder.
    QTest::newRow("empty stays empty") << ""
                                       << "/home/t"
                                       << "";
}

void FileCommandsTest::resolvedPath() {
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QFETCH(QString, path);
    QCOMPARE(ResolvedPath(name, folder), path);
}

// A file is read as the reader reads any file, and what is wrong with it is told: one that
// holds no scheme, one cut short, one with a number line longer than any number.
void FileCommandsTest::openTellsWhatTheFileIs_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("components");
    const QByteArray sig("VIRO CORP. 1996 TELPRAX \r\n");
    // One record without its last number, which each row supplies: "5" with no line end is a cut
    // file, "50" with one is whole.
    const QByteArray mirror = "ELEMENT\r\n102\r\nm\r\n1\r\n300\r\n150\r\n0\r\n-200\r\n";
    // The length is given because the bytes contain zeros; without it the array would end at the
    // first of them. 8 + 4 + 4 bytes make 16.
    QTest::newRow("picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                             << "Файл не является схемой" << 0;
    QTest::newRow("empty") << QByteArray() << "Файл не является схемой" << 0;
    QTest::newRow("cut in its last number")
        << sig + mirror + "5"
        << "Файл обрезан: его последняя строка не окончена" << 1;
    // 1 << 20 is 1048576 digits on one line. The record is dropped, so no component remains,
    // whereas the file cut in its last number still yields one.
    QTest::newRow("over-long number line") << sig + mirror + QByteArray(1 << 20, '5') + "\r\n"
                                           << "Ошибка при чтении файла" << 0;
    QTest::newRow("whole") << sig + mirror + "50\r\n"
                           << "" << 1;
}

void FileCommandsTest::openTellsWhatTheFileIs() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(int, components);
    const QString path = Path("given.lum");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    BoxSeen box;
    // The scene is fresh from init(), so no question about unsaved work comes before the file
    // dialog.
    std::vector<ModalStep> steps{ChooseFile(path)};
    if (!message.isEmpty()) steps.push_back(Answer(QMessageBox::Ok, &box));
    {
        ModalSequence user(std::move(steps));
        Trigger(*win_, cm_HFileOpen);
        QVERIFY(user.finished());
    }
    QCOMPARE(box.text, message);
    QCOMPARE(win_->Scene().GetCount(), components);
    // The name is taken even when the file holds no scheme, which is why the checks below on
    // saving over it matter.
    QCOMPARE(QString::fromStdString(FileName), path);

    // Saving it then offers the same name, and asks before the file is replaced.
    AddPlate(win_->Scene(), PCoord{100, 100, 0});
    TakeAsUnsaved(*win_);
    BoxSeen question;
    ModalSequence save({[](QWidget* w) {
                            auto* edit = w->findChild<QLineEdit*>("fileNameEdit");
                            QVERIFY(edit != nullptr);
                            QTest::keyClick(edit, Qt::Key_Return);
                            // After No the dialog stays open and has to be rejected, or the
                            // command would not return.
                            if (w->isVisible()) qobject_cast<QDialog*>(w)->reject();
                        },
                        Answer(QMessageBox::No, &question)});
    Trigger(*win_, cm_HFileSave);
    QVERIFY(save.finished());
    QVERIFY(question.text.contains("given.lum"));
    QCOMPARE(Contents(path), bytes);

    // "Записать" writes without a question only a file that was read whole as a scheme.
    const bool whole = message.isEmpty();
    // These answers are only a provision: for a whole file no dialog should come and none is used,
    // so finished() is not checked.
    ModalSequence quick({[](QWidget* w) {
                             auto* edit = w->findChild<QLineEdit*>("fileNameEdit");
                             QVERIFY(edit != nullptr);
                             QTest::keyClick(edit, Qt::Key_Return);
                             if (w->isVisible()) qobject_cast<QDialog*>(w)->reject();
                         },
                         Answer(QMessageBox::No)});
    win_->Files().Save();
    // ran() is 0 when the file is written directly, and 2 when the file dialog and the overwrite
    // question both came.
    QCOMPARE(quick.ran(), whole ? 0 : 2);
    // A whole file is rewritten with the added plate and so differs from `bytes`. In the other
    // rows the question was answered No and the file is as it was.
    QCOMPARE(Contents(path) == bytes, !whole);
}

QTEST_MAIN(FileCommandsTest)
#include "file_commands_test.moc"
