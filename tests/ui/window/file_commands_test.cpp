// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of "&Система" and the questions before unsaved work is lost, on real files in
// a temporary folder, with real failures: a missing file or folder, a file that cannot grow.

#include <sys/resource.h>
#include <sys/stat.h>

#include <QtTest>
#include <csignal>

#include "window_fixture.h"

using namespace lumo::test;

namespace {

QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// While alive, no file of this process may grow past `bytes`: a write beyond fails with EFBIG,
// as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
};

}  // namespace

class FileCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        ResetProgramState();
        QVERIFY(dir_.emplace().isValid());
        win_ = OpenWindow();
        QVERIFY(win_);
    }
    void cleanup() {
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
    void questionWaitsForYesOrNo_data();
    void questionWaitsForYesOrNo();
    void closingRightAfterOpenAsksNothing();

private:
    QString Path(const QString& name) const { return dir_->filePath(name); }
    // A scene of two components, saved to `path` and left unsaved on the screen.
    void SaveTwoComponents(const QString& path);
    void DrawRays() {
        Trigger(*win_, cm_Ray);
        QVERIFY(CountRayPixels(win_->Canvas().Image()) > 0);
    }

    std::optional<QTemporaryDir> dir_;
    std::unique_ptr<TWin> win_;
};

void FileCommandsTest::SaveTwoComponents(const QString& path) {
    AddPlate(win_->Scene(), PCoord{100, 100, 0});
    AddLens(win_->Scene(), PCoord{500, 300, 10});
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
    QCOMPARE(static_cast<double>(root.GetEl(1)->Coord.A), 10.0);
    QVERIFY(FlagSave);
    QCOMPARE(QString::fromStdString(FileName), path);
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
    QTest::newRow("cancelled") << ""
                               << ""
                               << "" << false << "old.lum" << true;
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

    win_->Document().NameFile(Path("old.lum").toStdString());
    AddPlate(win_->Scene(), PCoord{100, 100, 0});
    TakeAsUnsaved(*win_);
    win_->ReDrawMenu();
    DrawRays();

    BoxSeen box;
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
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files),
             written.isEmpty() ? QStringList() : QStringList{written});
    QCOMPARE(FlagSave, flagSave);
    QCOMPARE(QString::fromStdString(FileName), Path(fileName));
    QCOMPARE(beeps, typed.isEmpty() ? 0 : 1);
    QCOMPARE(CountRayPixels(win_->Canvas().Image()) == 0, repainted);
}

// A save that fails in the middle of the scene: "Ошибка при Записи в файл", the file saved
// before is untouched, and the scene stays marked unsaved.
void FileCommandsTest::saveThatCannotWriteKeepsTheOldFile() {
    const QString path = Path("kept.lum");
    SaveTwoComponents(path);
    const QByteArray before = Contents(path);
    AddPlate(win_->Scene(), PCoord{300, 500, 0});
    TakeAsUnsaved(*win_);

    BoxSeen box;
    ModalSequence user({ChooseFile(path), Answer(QMessageBox::Ok, &box)});
    {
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
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    AddPlate(win_->Scene(), PCoord{100, 100, 0});
    TakeAsUnsaved(*win_);
    BoxSeen box;
    ModalSequence user({ChooseFile(pipe), Answer(QMessageBox::Ok, &box)});
    Trigger(*win_, cm_HFileSave);
    QVERIFY(user.finished());
    QCOMPARE(box.text, QStringLiteral("Ошибка при открытии файла"));
    QVERIFY(QFileInfo::exists(pipe) && !QFileInfo(pipe).isFile());
    QVERIFY(FileName.empty());
    QVERIFY(!FlagSave);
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
    QTest::newRow("stops on a bad record") << "bad.lum"
                                           << "Ошибка при чтении файла" << 1 << true << "bad.lum";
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
    win_->Document().NameFile("before.lum");
    win_->ReDrawMenu();
    DrawRays();

    BoxSeen box;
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
    std::vector<ModalStep> steps{Answer(yes ? QMessageBox::Yes : QMessageBox::No, &box)};
    if (save == "ok") steps.push_back(ChooseFile(target));
    if (save == "cancel") steps.push_back(CancelDialog());
    if (save == "fail") {
        steps.push_back(ChooseFile(Path("missing/x.lum")));
        steps.push_back(Answer(QMessageBox::Ok));
    }
    bool openDialogShown = false;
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
        QCOMPARE(FlagSave, goesOn);
        if (goesOn) QVERIFY(FileName.empty());
    } else {
        QCOMPARE(openDialogShown, goesOn);
        QCOMPARE(win_->Scene().GetCount(), 1);
    }
}

void FileCommandsTest::newSchemeOnASavedSceneAsksNothing() {
    SaveTwoComponents(Path("s.lum"));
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
    QCOMPARE(win_->Scene().GetCount(), 1);
}

// The question has no Cancel: Escape and the close button leave it open, so that only Yes or
// No decides whether unsaved work is thrown away.
void FileCommandsTest::questionWaitsForYesOrNo_data() {
    QTest::addColumn<bool>("closing");  // the question on closing, else before "Новая схема"
    QTest::newRow("before Новая схема") << false;
    QTest::newRow("on closing") << true;
}

void FileCommandsTest::questionWaitsForYesOrNo() {
    QFETCH(bool, closing);
    AddPlate(win_->Scene(), PCoord{100, 100, 0});
    TakeAsUnsaved(*win_);
    bool stayed = false;
    ModalSequence user({[&stayed](QWidget* w) {
        PressKey(w, Qt::Key_Escape);
        w->close();
        stayed = w->isVisible();
        if (stayed) Answer(QMessageBox::No)(w);
    }});
    if (closing) {
        win_->close();
    } else {
        Trigger(*win_, cm_HFileNew);
    }
    QVERIFY(user.finished());
    QVERIFY(stayed);
    // Then No: the command went on without saving.
    if (closing) {
        QVERIFY(!win_->isVisible());
    } else {
        QCOMPARE(win_->Scene().GetCount(), 0);
    }
    QVERIFY(QDir(dir_->path()).isEmpty());
}

void FileCommandsTest::closingRightAfterOpenAsksNothing() {
    const QString path = Path("o.lum");
    SaveTwoComponents(path);
    AddPlate(win_->Scene(), PCoord{300, 300, 0});
    TakeAsUnsaved(*win_);
    {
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

QTEST_MAIN(FileCommandsTest)
#include "file_commands_test.moc"
