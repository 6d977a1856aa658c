// SPDX-License-Identifier: GPL-3.0-or-later
// "Вид → Список элементов": the dock of the scheme's components, driven as a user drives it:
// the menu, the mouse on the canvas and on the list, the dialogs answered.

#include <QDockWidget>
#include <QHeaderView>
#include <QMenuBar>
#include <QTableView>
#include <QtTest>

#include "ui/element_list_dock.h"
#include "ui/element_list_model.h"
#include "window_fixture.h"

using namespace lumo::test;

namespace {

// Every row of the list as "kind|glass|x|y|angle", top row first; the numbers column must
// count from 1.
QStringList Rows(const ElementListDock& dock) {
    const QAbstractItemModel& m = dock.Model();
    QStringList rows;
    for (int r = 0; r < m.rowCount(); ++r) {
        if (m.index(r, ElementListModel::Number).data().toInt() != r + 1) rows << "bad number";
        QStringList cells;
        for (int c = ElementListModel::Kind; c < ElementListModel::ColumnCount; ++c)
            cells << m.index(r, c).data().toString();
        rows << cells.join('|');
    }
    return rows;
}

QAction* ListCommand(TWin& win) {
    for (QAction* entry : win.menuBar()->actions())
        if (entry->menu() && entry->text() == QStringLiteral("Вид"))
            for (QAction* item : entry->menu()->actions())
                if (item->text() == QStringLiteral("Список элементов")) return item;
    return nullptr;
}

void ShowList(TWin& win) {
    QAction* show = ListCommand(win);
    QVERIFY(show);
    show->trigger();
    QTRY_VERIFY(win.ElementList().isVisible());
}

QPoint RowCentre(const ElementListDock& dock, int row) {
    return dock.View().visualRect(dock.Model().index(row, ElementListModel::Kind)).center();
}

void ClickRow(ElementListDock& dock, int row) {
    QTest::mouseClick(dock.View().viewport(), Qt::LeftButton, {}, RowCentre(dock, row));
}

// What a double click sends: a click, then the second press as a double click, and its release.
void DoubleClickRow(ElementListDock& dock, int row) {
    QWidget* rows = dock.View().viewport();
    const QPoint at = RowCentre(dock, row);
    QTest::mouseClick(rows, Qt::LeftButton, {}, at);
    QTest::mouseDClick(rows, Qt::LeftButton, {}, at);
    QTest::mouseRelease(rows, Qt::LeftButton, {}, at);
}

const QRgb kMark = qRgb(0, 120, 215);

// Pixels of the mark's colour on the screen, in `area` of the canvas.
int MarkPixels(TWin& win, QRect area) {
    const QImage shown = ShownCanvas(win);
    int n = 0;
    const QRect r = area.intersected(shown.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            // Anti-aliased edges blend with white: near the mark's hue is enough.
            if (c.blue() > 150 && c.red() < 120 && c.green() < 170 && c.green() > 60) ++n;
        }
    return n;
}

}  // namespace

class ElementListTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        ResetProgramState();
        win_ = OpenWindow();
        QVERIFY(win_);
    }
    void cleanup() {
        if (win_ && win_->Drag().DragInProgress())
            QTest::mouseRelease(&win_->Canvas(), Qt::LeftButton, {}, QPoint(900, 650));
        win_.reset();
        ResetProgramState();
    }

    void hiddenUntilAsked();
    void followsEveryChange_data();
    void followsEveryChange();
    void choosingMarksTheElement_data();
    void choosingMarksTheElement();
    void choiceFollowsItsElement();
    void doubleClickOpensThePanel_data();
    void doubleClickOpensThePanel();

private:
    // One user action on the window, by name.
    void Act(const QString& action);

    std::unique_ptr<TWin> win_;
};

void ElementListTest::Act(const QString& action) {
    QWidget* canvas = &win_->Canvas();
    // "Создание": the component choice's button, then the new one's dialog accepted (1) or
    // cancelled (2).
    const std::map<QString, std::pair<int, int>> creations = {
        {"new plate", {121, 1}},
        {"new lens", {122, 1}},
        {"new mirror", {124, 1}},
        {"new plate cancelled", {121, 2}},
    };
    if (const auto made = creations.find(action); made != creations.end()) {
        ModalSequence user({Press(made->second.first), Press(made->second.second)});
        Trigger(*win_, cm_NewEl);
        QVERIFY(user.finished());
    } else if (action == "drag plate") {
        // Ends off the row and the column it began on: no panel.
        QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(150, 110));
        QTest::mouseMove(canvas, QPoint(165, 130));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(180, 150));
    } else if (action == "hold plate moved") {
        // The button stays down: the drag goes on (cleanup ends it).
        QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(150, 110));
        QTest::mouseMove(canvas, QPoint(165, 130));
    } else if (action == "drag and turn plate") {
        QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(150, 110));
        QTest::mouseMove(canvas, QPoint(160, 120));
        QTest::mousePress(canvas, Qt::RightButton, {}, QPoint(160, 120));
        QTest::mouseRelease(canvas, Qt::RightButton, {}, QPoint(160, 120));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(170, 130));
    } else if (action == "plate glass 3") {
        // The plate's panel, "Редактировать", glass 3 in its dialog.
        ModalSequence user({Press(id_Edit), FillAndPress({{"id113", "3"}}, 1)});
        ClickElement(*win_, 1);
        QVERIFY(user.finished());
    } else if (action == "delete lens") {
        ModalSequence user({Press(id_Del), Answer(QMessageBox::Yes)});
        ClickElement(*win_, 0);
        QVERIFY(user.finished());
    } else if (action == "undo") {
        win_->History().UndoAction()->trigger();
    } else if (action == "redo") {
        win_->History().RedoAction()->trigger();
    } else if (action == "new scheme") {
        ModalSequence user({Answer(QMessageBox::No)});
        Trigger(*win_, cm_HFileNew);
        QVERIFY(user.finished());
    } else {
        QFAIL(qPrintable("unknown action " + action));
    }
}

void ElementListTest::hiddenUntilAsked() {
    QAction* show = ListCommand(*win_);
    QVERIFY(show);
    QVERIFY(show->isCheckable());
    QVERIFY(!show->isChecked());
    QVERIFY(!win_->ElementList().isVisible());
    const QSize canvasBefore = win_->Canvas().size();
    show->trigger();
    QTRY_VERIFY(win_->ElementList().isVisible());
    QCOMPARE(win_->ElementList().windowTitle(), QStringLiteral("Список элементов"));
    QVERIFY(show->isChecked());
    QTRY_VERIFY(win_->Canvas().width() < canvasBefore.width());  // docked beside the canvas
    // Wide enough for a whole row.
    const QTableView& view = win_->ElementList().View();
    QVERIFY(view.horizontalHeader()->length() <= view.viewport()->width());
    show->trigger();
    QTRY_VERIFY(!win_->ElementList().isVisible());
    QVERIFY(!show->isChecked());
    QTRY_COMPARE(win_->Canvas().size(), canvasBefore);
    const QAbstractItemModel& m = win_->ElementList().Model();
    QStringList header;
    for (int c = 0; c < m.columnCount(); ++c) header << m.headerData(c, Qt::Horizontal).toString();
    QCOMPARE(header, (QStringList{"№", "Элемент", "Стекло", "X", "Y", "Угол"}));
}

void ElementListTest::followsEveryChange_data() {
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("rows");

    const QString plate = "Четырёхугольник|Стекло 2|100.00|100.00|0.00";
    const QString lens = "Линза|Стекло 2|300.00|150.00|0.00";
    QTest::newRow("none") << QStringList{} << QStringList{};
    QTest::newRow("a plate") << QStringList{"new plate"} << QStringList{plate};
    QTest::newRow("a mirror has no glass")
        << QStringList{"new mirror"} << QStringList{"Сферическое Зеркало|—|300.00|150.00|0.00"};
    QTest::newRow("the newest first")
        << QStringList{"new plate", "new lens"} << QStringList{lens, plate};
    QTest::newRow("a creation cancelled")
        << QStringList{"new plate", "new plate cancelled"} << QStringList{plate};
    QTest::newRow("dragged") << QStringList{"new plate", "drag plate"}
                             << QStringList{"Четырёхугольник|Стекло 2|130.00|140.00|0.00"};
    QTest::newRow("while dragged") << QStringList{"new plate", "hold plate moved"}
                                   << QStringList{"Четырёхугольник|Стекло 2|115.00|120.00|0.00"};
    QTest::newRow("dragged and turned")
        << QStringList{"new plate", "drag and turn plate"}
        << QStringList{"Четырёхугольник|Стекло 2|120.00|120.00|15.00"};
    QTest::newRow("edited in its place")
        << QStringList{"new plate", "new lens", "plate glass 3"}
        << QStringList{lens, "Четырёхугольник|Стекло 3|100.00|100.00|0.00"};
    QTest::newRow("deleted") << QStringList{"new plate", "new lens", "delete lens"}
                             << QStringList{plate};
    QTest::newRow("undone") << QStringList{"new plate", "new lens", "undo"} << QStringList{plate};
    QTest::newRow("a drag undone")
        << QStringList{"new plate", "drag plate", "undo"} << QStringList{plate};
    QTest::newRow("a delete undone")
        << QStringList{"new plate", "new lens", "delete lens", "undo"} << QStringList{lens, plate};
    QTest::newRow("redone") << QStringList{"new plate", "new lens", "undo", "undo", "redo", "redo"}
                            << QStringList{lens, plate};
    QTest::newRow("a new scheme") << QStringList{"new plate", "new lens", "new scheme"}
                                  << QStringList{};
}

void ElementListTest::followsEveryChange() {
    QFETCH(QStringList, actions);
    QFETCH(QStringList, rows);
    // Shown or hidden, the list follows.
    for (const bool shown : {false, true}) {
        if (shown) {
            cleanup();
            init();
            ShowList(*win_);
        }
        for (const QString& action : actions) Act(action);
        QCOMPARE(Rows(win_->ElementList()), rows);
        QCOMPARE(win_->ElementList().Model().rowCount(), win_->Scene().GetCount());
    }
}

void ElementListTest::choosingMarksTheElement_data() {
    QTest::addColumn<QPointF>("plateAt");
    QTest::addColumn<int>("notches");     // of the wheel at the canvas's top left corner
    QTest::addColumn<QRect>("markArea");  // where the mark must show on the canvas

    // The plate covers x 100..300, y 100..150: its frame stands a few pixels outside.
    QTest::newRow("on the canvas") << QPointF(100, 100) << 0 << QRect(90, 90, 10, 70);
    // At half the size the plate covers pixels 50..150, 50..75.
    QTest::newRow("zoomed out") << QPointF(100, 100) << -4 << QRect(40, 40, 10, 40);
    // Far right of the canvas: an arrow at the right edge, at the plate's height.
    QTest::newRow("off the canvas, right") << QPointF(10000, 100) << 0 << QRect(-40, 100, 40, 60);
    QTest::newRow("off the canvas, above") << QPointF(100, -5000) << 0 << QRect(180, 0, 40, 40);
}

void ElementListTest::choosingMarksTheElement() {
    QFETCH(QPointF, plateAt);
    QFETCH(int, notches);
    QFETCH(QRect, markArea);
    AddLens(win_->Scene(), PCoord{600, 300, 0});
    AddPlate(win_->Scene(), PCoord{plateAt.x(), plateAt.y(), 0});
    win_->ReDrawMenu();
    if (notches != 0) TurnWheel(&win_->Canvas(), QPoint(0, 0), notches);
    ShowList(*win_);
    win_->ElementList().Follow();
    QCOMPARE(win_->ElementList().Model().rowCount(), 2);
    QTRY_VERIFY(ScreenShowsCanvas(*win_));
    const QImage drawing = win_->Canvas().Image().copy();
    if (markArea.x() < 0) markArea.translate(win_->Canvas().width(), 0);

    ClickRow(win_->ElementList(), 0);  // the plate, inserted last
    QCOMPARE(win_->ElementList().ChosenRow(), 0);
    QCOMPARE(win_->Highlight().Marked(), 0);
    QTRY_VERIFY(MarkPixels(*win_, markArea) > 10);
    // The mark is on the screen only: the drawing of the scheme is as it was.
    QCOMPARE(win_->Canvas().Image(), drawing);

    ClickRow(win_->ElementList(), 1);  // the lens: the plate's mark goes
    QCOMPARE(win_->Highlight().Marked(), 1);
    QTRY_COMPARE(MarkPixels(*win_, markArea), 0);

    win_->ElementList().View().clearSelection();
    QCOMPARE(win_->Highlight().Marked(), -1);
    QTRY_VERIFY(ScreenShowsCanvas(*win_));
}

// The chosen component stays chosen while rows come and go before it, and the choice ends
// with it when it leaves the scheme.
void ElementListTest::choiceFollowsItsElement() {
    Act("new plate");
    ShowList(*win_);
    ClickRow(win_->ElementList(), 0);
    QCOMPARE(win_->Highlight().Marked(), 0);
    Act("new lens");  // the plate moves down to row 2
    QCOMPARE(win_->ElementList().ChosenRow(), 1);
    QCOMPARE(win_->Highlight().Marked(), 1);
    Act("drag plate");  // a move keeps the rows
    QCOMPARE(win_->Highlight().Marked(), 1);
    Act("undo");
    Act("undo");  // the lens goes: the plate is row 1 again
    QCOMPARE(win_->Highlight().Marked(), 0);
    Act("undo");  // the plate goes
    QCOMPARE(win_->ElementList().ChosenRow(), -1);
    QCOMPARE(win_->Highlight().Marked(), -1);
    QTRY_VERIFY(ScreenShowsCanvas(*win_));
    Act("redo");  // back, but no longer chosen
    QCOMPARE(win_->Highlight().Marked(), -1);
}

void ElementListTest::doubleClickOpensThePanel_data() {
    QTest::addColumn<bool>("byKey");  // Enter on the chosen row instead of a double click
    QTest::addColumn<int>("button");  // of the panel: 1 "Ок", 202 "Удалить", 2 cancelled
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("undoable");

    const QString lens = "Линза|Стекло 2|300.00|150.00|0.00";
    QTest::newRow("moved back") << false << 1
                                << QStringList{lens, "Четырёхугольник|Стекло 2|200.00|100.00|0.00"}
                                << true;
    QTest::newRow("moved back by Enter")
        << true << 1 << QStringList{lens, "Четырёхугольник|Стекло 2|200.00|100.00|0.00"} << true;
    QTest::newRow("deleted") << false << int(id_Del) << QStringList{lens} << true;
    QTest::newRow("cancelled") << false << 2
                               << QStringList{lens, "Четырёхугольник|Стекло 2|10000.00|100.00|0.00"}
                               << false;
}

// A component typed far off the canvas is reached through the list.
void ElementListTest::doubleClickOpensThePanel() {
    QFETCH(bool, byKey);
    QFETCH(int, button);
    QFETCH(QStringList, rows);
    QFETCH(bool, undoable);
    AddPlate(win_->Scene(), PCoord{10000, 100, 0});
    AddLens(win_->Scene(), PCoord{300, 150, 0});
    TakeAsSaved(*win_);
    win_->ReDrawMenu();
    ShowList(*win_);
    win_->ElementList().Follow();
    const QStringList before = Rows(win_->ElementList());

    QString panel, shownX;
    std::vector<ModalStep> steps{[&](QWidget* w) {
        panel = w->windowTitle();
        if (auto* x = w->findChild<QLineEdit*>(QStringLiteral("id101"))) shownX = x->text();
        if (button == 1)
            FillAndPress({{"id101", "200"}}, 1)(w);
        else
            Press(button)(w);
    }};
    if (button == id_Del) steps.push_back(Answer(QMessageBox::Yes));
    ModalSequence user(std::move(steps));
    if (byKey) {
        ClickRow(win_->ElementList(), 1);
        QTest::keyClick(&win_->ElementList().View(), Qt::Key_Return);
    } else {
        DoubleClickRow(win_->ElementList(), 1);
    }
    QTRY_VERIFY(user.finished());
    QCOMPARE(panel, QStringLiteral("Параметры Элемента"));
    QCOMPARE(shownX.trimmed(), QStringLiteral("10000.00"));
    QCOMPARE(Rows(win_->ElementList()), rows);
    QCOMPARE(FlagSave, !undoable);
    QCOMPARE(win_->History().UndoAction()->isEnabled(), undoable);
    if (!undoable) return;
    win_->History().UndoAction()->trigger();
    QCOMPARE(Rows(win_->ElementList()), before);
    QVERIFY(FlagSave);
}

QTEST_MAIN(ElementListTest)
#include "element_list_test.moc"
