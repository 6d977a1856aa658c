// SPDX-License-Identifier: GPL-3.0-or-later
// "Вид" → "Экран": the dock shows, for each screen, what the core's readout gives for the kept
// bundle (count, centroid, RMS size), with a mark at each spot's centre while the rays are on
// the canvas; off until chosen, emptied when the rays go.

#include "ui/screen_dock.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QtTest>

#include "persistence/ray_file.h"
#include "scene/scene_document.h"
#include "trace/screen_readout.h"
#include "window_fixture.h"

using namespace lumo::test;

namespace {

QString Example(const QString& name) { return QStringLiteral(LUMO_EXAMPLES_DIR "/") + name; }

// The text of the value of the row `name` in the group, with the row's own label.
QString Shown(const QGroupBox& box, const char* name) {
    const auto* value = box.findChild<QLabel*>(QLatin1String(name));
    const auto* form = qobject_cast<QFormLayout*>(box.layout());
    if (!value || !form) return QStringLiteral("no such row");
    const auto* label = qobject_cast<QLabel*>(form->labelForField(const_cast<QLabel*>(value)));
    return (label ? label->text() : QString()) + ": " + value->text();
}

}  // namespace

class ScreenDockTest : public QObject {
    Q_OBJECT

private slots:
    void init() { ResetProgramState(); }
    void cleanup() {
        win_.reset();
        ResetProgramState();
    }

    void offUntilChosen();
    void spotOfTheKeptBundle();

private:
    void Open(const QString& scene) {
        FileName = Example(scene + ".lum").toStdString();
        win_ = OpenWindow(1000);
        QVERIFY(win_);
        QVERIFY(LoadRayFile(Example(scene + ".RAY").toStdString(), RP));
    }
    QAction* Item() const { return ViewItem(*win_, QStringLiteral("Экран")); }
    // Found by its name: the dock has no meta-object of its own to be looked for by its type.
    ScreenDock& Dock() const {
        return *static_cast<ScreenDock*>(win_->findChild<QDockWidget*>(QStringLiteral("screens")));
    }

    std::unique_ptr<TWin> win_;
};

void ScreenDockTest::offUntilChosen() {
    Open(QStringLiteral("aperture_screen"));
    QVERIFY(Item());
    QVERIFY(Item()->isCheckable());
    QVERIFY(!Item()->isChecked());
    QVERIFY(Dock().isHidden());
    Launch(*win_);
    QVERIFY(!Dock().Readout());
}

// Opened after a launch and kept open through the next: the numbers are the readout of the
// traced bundle, and "Перерисовка" takes them away with the rays.
void ScreenDockTest::spotOfTheKeptBundle() {
    Open(QStringLiteral("aperture_screen"));
    Launch(*win_);
    Item()->trigger();
    QVERIFY(Dock().Readout());
    const ScreenReadout traced =
        TraceScreens(win_->Document().Optics(), SceneLight(RP, win_->Document().Root()), 1);
    const ScreenReadout& shown = *Dock().Readout();
    QCOMPARE(shown.screens.size(), traced.screens.size());
    QCOMPARE(shown.screens[0].hits.size(), std::size_t{14});
    QCOMPARE(shown.screens[0].centroid, traced.screens[0].centroid);
    QCOMPARE(shown.screens[0].rms, traced.screens[0].rms);
    const QList<QGroupBox*> boxes = Dock().findChildren<QGroupBox*>();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(Shown(*boxes[0], "count"), QStringLiteral("Лучей: 14"));
    QCOMPARE(Shown(*boxes[0], "centroid"), QStringLiteral("Центр пятна: 0.00"));
    QCOMPARE(Shown(*boxes[0], "rms"), QStringLiteral("Размер пятна (СКО): 20.00"));
    QCOMPARE(boxes[0]->title(), QStringLiteral("Экран № 2"));  // the second in the list
    QVERIFY(Dock().Marks());
    // A second launch with the dock open reads again.
    RP.StepY = 5;
    Launch(*win_);
    QVERIFY(Dock().Readout());
    QCOMPARE(Dock().Readout()->screens[0].hits.size(), std::size_t{2 * 15});
    win_->ReDrawMenu();
    QVERIFY(!Dock().Readout());
    QVERIFY(!Dock().Marks());
}

QTEST_MAIN(ScreenDockTest)
#include "screen_dock_test.moc"
