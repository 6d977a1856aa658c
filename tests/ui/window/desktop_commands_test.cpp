// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's keys and commands beside the menu's own items: the keys of the scheme's files,
// "Записать", "Недавние файлы", "Выход", the Delete key and the title, on real files in a
// temporary folder.

#include "ui/desktop_commands.h"

#include <QTableView>
#include <QtTest>
#include <optional>

#include "ui/element_highlight.h"
#include "ui/element_list_dock.h"
#include "ui/recent_files.h"
#include "window_fixture.h"

using namespace lumo::test;

namespace {

QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString kTitle = QStringLiteral(" Компьютерное моделирование оптических процессов");

}  // namespace

class DesktopCommandsTest : public QObject {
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

    void saveWritesTheSchemesFileWithoutAsking();
    void saveWithNoFileAsksForOne();
    void keysOfTheMenusOwnCommands_data();
    void keysOfTheMenusOwnCommands();
    void titleNamesTheFileAndItsChange();
    void deleteRemovesTheChosenElementAsAStep();
    void recentFilesListAndOpen();
    void recentFilesSurviveARestartAndKeepTen();
    void aRecentFileThatIsGoneIsToldAndLeaves();
    void exitAsksTheSaveQuestion_data();
    void exitAsksTheSaveQuestion();

private:
    QString Path(const QString& name) const { return dir_->filePath(name); }
    // A key pressed in the window, active again after any dialog that closed.
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
        win_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(win_.get()));
        QTest::keyClick(win_->windowHandle(), key, mods);
    }
    // A scheme of `count` plates written to `name` as "Записать файл" writes it; the window
    // holds it as saved.
    void SaveScheme(const QString& name, int count) {
        for (int i = 0; i < count; ++i) AddPlate(win_->Scene(), PCoord{100.0L + 150 * i, 200, 0});
        TakeAsUnsaved(*win_);
        ModalSequence user({ChooseFile(Path(name))});
        Trigger(*win_, cm_HFileSave);
        QVERIFY(user.finished());
        QVERIFY(!win_->Document().Unsaved());
    }
    QStringList RecentItems() const {
        QStringList items;
        for (QAction* a : win_->Desktop().RecentMenu()->actions()) items << a->text();
        return items;
    }

    std::optional<QTemporaryDir> dir_;
    std::unique_ptr<TWin> win_;
};

// Ctrl+S on a scheme that has its file writes it there, as "Записать файл" would to the same
// name, with no dialog at all.
void DesktopCommandsTest::saveWritesTheSchemesFileWithoutAsking() {
    SaveScheme(QStringLiteral("plates.lum"), 1);
    AddPlate(win_->Scene(), PCoord{400, 400, 0});
    TakeAsUnsaved(*win_);
    {
        ModalSequence none({CancelDialog()});
        Key(Qt::Key_S);
        QCOMPARE(none.ran(), 0);
    }
    QVERIFY(!win_->Document().Unsaved());
    const QByteArray quiet = Contents(Path("plates.lum"));

    // The bytes the document writes of the same scheme under any name.
    QCOMPARE(win_->Document().Save(Path("direct.lum").toStdString()), SaveOutcome::Written);
    QCOMPARE(quiet, Contents(Path("direct.lum")));
    QCOMPARE(quiet.count("ELEMENT"), 2);
}

// With no file yet Ctrl+S asks as "Записать файл" does; Ctrl+Shift+S asks even with a file.
void DesktopCommandsTest::saveWithNoFileAsksForOne() {
    AddPlate(win_->Scene(), PCoord{100, 100, 0});
    TakeAsUnsaved(*win_);
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    ModalSequence first({ChooseFile(Path("first.lum"), &mode)});
    Key(Qt::Key_S);
    QVERIFY(first.finished());
    QCOMPARE(mode, QFileDialog::AcceptSave);
    QVERIFY(Contents(Path("first.lum")).contains("ELEMENT"));

    AddPlate(win_->Scene(), PCoord{300, 300, 0});
    TakeAsUnsaved(*win_);
    QString offered;
    ModalSequence again({[&offered](QWidget* w) {
        if (auto* edit = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            offered = edit->text();
        CancelDialog()(w);
    }});
    Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(again.finished());
    QCOMPARE(offered, QStringLiteral("first.lum"));
    QVERIFY(win_->Document().Unsaved());
    QCOMPARE(Contents(Path("first.lum")).count("ELEMENT"), 1);
}

// Ctrl+N and Ctrl+O are "Новая схема" and "Считать файл", the save question first.
void DesktopCommandsTest::keysOfTheMenusOwnCommands_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("fileDialog");
    QTest::newRow("Ctrl+N") << int(Qt::Key_N) << false;
    QTest::newRow("Ctrl+O") << int(Qt::Key_O) << true;
}

void DesktopCommandsTest::keysOfTheMenusOwnCommands() {
    QFETCH(int, key);
    QFETCH(bool, fileDialog);
    AddPlate(win_->Scene(), PCoord{100, 100, 0});
    TakeAsUnsaved(*win_);
    BoxSeen box;
    std::vector<ModalStep> steps{Answer(QMessageBox::No, &box)};
    if (fileDialog) steps.push_back(CancelDialog());
    ModalSequence user(std::move(steps));
    Key(static_cast<Qt::Key>(key));
    QVERIFY(user.finished());
    QCOMPARE(box.text, QStringLiteral("Файл не записан .Записать ? "));
    QCOMPARE(win_->Scene().GetCount(), fileDialog ? 1 : 0);
}

void DesktopCommandsTest::titleNamesTheFileAndItsChange() {
    QCOMPARE(win_->windowTitle(), kTitle);
    AddPlate(win_->Scene(), PCoord{100, 100, 0});
    TakeAsUnsaved(*win_);
    win_->Desktop().RefreshTitle();
    QCOMPARE(win_->windowTitle(), kTitle + " *");
    SaveScheme(QStringLiteral("titled.lum"), 0);
    QCOMPARE(win_->windowTitle(), kTitle + " — titled.lum");
    // A change made as a step of the history marks it.
    win_->Elements().RemoveElement(0);
    QCOMPARE(win_->windowTitle(), kTitle + " — titled.lum *");
    win_->History().Undo();
    QCOMPARE(win_->windowTitle(), kTitle + " — titled.lum");
    Trigger(*win_, cm_HFileNew);
    QCOMPARE(win_->windowTitle(), kTitle);
}

// Delete takes the element chosen in the list out of the scheme without a question, one step
// that Ctrl+Z takes back; with nothing chosen it does nothing.
void DesktopCommandsTest::deleteRemovesTheChosenElementAsAStep() {
    AddPlate(win_->Scene(), PCoord{100, 100, 0});
    AddLens(win_->Scene(), PCoord{400, 300, 0});
    TakeAsSaved(*win_);
    emit win_->SceneChanged();
    Key(Qt::Key_Delete, Qt::NoModifier);
    QCOMPARE(win_->Scene().GetCount(), 2);

    win_->ElementList().View().selectRow(1);
    QCOMPARE(win_->Highlight().Marked(), 1);
    const int chosenKind = win_->Scene().GetEl(1)->Deter;
    const int keptKind = win_->Scene().GetEl(0)->Deter;
    {
        ModalSequence none({Answer(QMessageBox::No)});
        Key(Qt::Key_Delete, Qt::NoModifier);
        QCOMPARE(none.ran(), 0);
    }
    QCOMPARE(win_->Scene().GetCount(), 1);
    QCOMPARE(int(win_->Scene().GetEl(0)->Deter), keptKind);
    QCOMPARE(win_->Highlight().Marked(), -1);
    QVERIFY(win_->Document().Unsaved());
    Key(Qt::Key_Z);
    QCOMPARE(win_->Scene().GetCount(), 2);
    QCOMPARE(int(win_->Scene().GetEl(1)->Deter), chosenKind);
    QVERIFY(!win_->Document().Unsaved());
}

// Every file opened or written is the newest entry; an entry opens its file, the save
// question first.
void DesktopCommandsTest::recentFilesListAndOpen() {
    QVERIFY(!win_->Desktop().RecentMenu()->menuAction()->isEnabled());
    SaveScheme(QStringLiteral("one.lum"), 1);
    Trigger(*win_, cm_HFileNew);
    SaveScheme(QStringLiteral("two.lum"), 2);
    QCOMPARE(RecentItems(), (QStringList{"&1  " + Path("two.lum"), "&2  " + Path("one.lum")}));
    QVERIFY(win_->Desktop().RecentMenu()->menuAction()->isEnabled());

    AddPlate(win_->Scene(), PCoord{500, 500, 0});
    TakeAsUnsaved(*win_);
    BoxSeen box;
    ModalSequence user({Answer(QMessageBox::No, &box)});
    win_->Desktop().RecentMenu()->actions().value(1)->trigger();
    QVERIFY(user.finished());
    QCOMPARE(box.text, QStringLiteral("Файл не записан .Записать ? "));
    QCOMPARE(win_->Scene().GetCount(), 1);
    QCOMPARE(QString::fromStdString(win_->Document().Path()), Path("one.lum"));
    QCOMPARE(RecentItems(), (QStringList{"&1  " + Path("one.lum"), "&2  " + Path("two.lum")}));
}

// The list is the window's setting: a new window shows it; a relative name is kept as the
// full path it named; the eleventh file pushes the oldest out.
void DesktopCommandsTest::recentFilesSurviveARestartAndKeepTen() {
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_->path()));
    RecentFiles::Add(QStringLiteral("relative.lum"));
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(RecentFiles::List(), QStringList{Path("relative.lum")});
    for (int i = 0; i < 11; ++i) RecentFiles::Add(Path(QStringLiteral("f%1.lum").arg(i)));
    RecentFiles::Add(Path("f5.lum"));
    win_.reset();
    win_ = OpenWindow();
    QVERIFY(win_);
    const QStringList items = RecentItems();
    QCOMPARE(items.size(), 10);
    QCOMPARE(items.first(), "&1  " + Path("f5.lum"));
    QCOMPARE(items.value(1), "&2  " + Path("f10.lum"));
    QCOMPARE(items.last(), "1&0  " + Path("f1.lum"));
    QCOMPARE(items.filter(Path("f5.lum")).size(), 1);
}

void DesktopCommandsTest::aRecentFileThatIsGoneIsToldAndLeaves() {
    SaveScheme(QStringLiteral("gone.lum"), 1);
    QVERIFY(QFile::remove(Path("gone.lum")));
    Trigger(*win_, cm_HFileNew);
    BoxSeen box;
    ModalSequence user({Answer(QMessageBox::Ok, &box)});
    win_->Desktop().RecentMenu()->actions().value(0)->trigger();
    QVERIFY(user.finished());
    QCOMPARE(box.text, QStringLiteral("Ошибка при открытии файла"));
    QVERIFY(RecentItems().isEmpty());
    QVERIFY(!win_->Desktop().RecentMenu()->menuAction()->isEnabled());
}

// Ctrl+Q closes the window through the question the window's close asks.
void DesktopCommandsTest::exitAsksTheSaveQuestion_data() {
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::newRow("saved: no question") << false << 0 << true;
    QTest::newRow("unsaved, No") << true << int(QMessageBox::No) << true;
    QTest::newRow("unsaved, Yes, save cancelled") << true << int(QMessageBox::Yes) << false;
}

void DesktopCommandsTest::exitAsksTheSaveQuestion() {
    QFETCH(bool, unsaved);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    AddPlate(win_->Scene(), PCoord{100, 100, 0});
    if (unsaved)
        TakeAsUnsaved(*win_);
    else
        TakeAsSaved(*win_);
    BoxSeen box;
    std::vector<ModalStep> steps;
    if (unsaved) steps.push_back(Answer(QMessageBox::StandardButton(answer), &box));
    if (answer == QMessageBox::Yes) steps.push_back(CancelDialog());
    ModalSequence user(std::move(steps));
    Key(Qt::Key_Q);
    QVERIFY(user.finished());
    if (unsaved) QCOMPARE(box.title, QStringLiteral("Внимание !"));
    QCOMPARE(win_->isVisible(), !closed);
    QCOMPARE(win_->Scene().GetCount(), 1);
}

QTEST_MAIN(DesktopCommandsTest)
#include "desktop_commands_test.moc"
