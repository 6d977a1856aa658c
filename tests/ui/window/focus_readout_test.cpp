// SPDX-License-Identifier: GPL-3.0-or-later
// "Вид" → "Фокус пучка": the dock's numbers are the focus analysis of the kept bundle, shown as
// the analysis gives them, with marks over the canvas at the foci while the rays are on it;
// off until chosen.

#include <QLabel>
#include <QMenu>
#include <QTreeWidget>
#include <QtTest>
#include <cmath>

#include "persistence/ray_file.h"
#include "trace/focus_rays.h"
#include "ui/focus_dock.h"
#include "window_fixture.h"

using namespace lumo::test;

namespace {

QString Example(const QString& name) { return QStringLiteral(LUMO_EXAMPLES_DIR "/") + name; }

// The value of the row `name` under the colour item `top`, as a number (NaN for "—").
double Value(const QTreeWidgetItem& top, const QString& name) {
    for (int i = 0; i < top.childCount(); ++i)
        if (top.child(i)->text(0) == name) {
            const QString text = top.child(i)->text(1);
            return text == QStringLiteral("—") ? NAN : text.toDouble();
        }
    return -12345;  // no such row: equal to nothing below
}

// A shown value against the analysis: two decimals, absent as "—".
bool Shown(double shown, const std::optional<HReal>& value) {
    if (!value) return std::isnan(shown);
    return std::fabs(shown - static_cast<double>(*value)) <= 0.005 + 1e-9;
}

}  // namespace

class FocusReadoutTest : public QObject {
    Q_OBJECT

private slots:
    void init() { ResetProgramState(); }
    void cleanup() {
        win_.reset();
        ResetProgramState();
    }

    void offUntilChosen();
    void numbersOfTheKeptBundle_data();
    void numbersOfTheKeptBundle();
    void marksGoWithTheRays_data();
    void marksGoWithTheRays();
    void figuresTellTheirMeaning();

private:
    void Open(const QString& scene, int width = 1000) {
        FileName = Example(scene + ".lum").toStdString();
        win_ = OpenWindow(width);
        QVERIFY(win_);
        QVERIFY(LoadRayFile(Example(scene + ".RAY").toStdString(), RP));
    }
    QAction* Item() const { return ViewItem(*win_, QStringLiteral("Фокус пучка")); }

    std::unique_ptr<TWin> win_;
};

void FocusReadoutTest::offUntilChosen() {
    Open(QStringLiteral("lens_focus"));
    QVERIFY(Item());
    QVERIFY(Item()->isCheckable());
    QVERIFY(!Item()->isChecked());
    QVERIFY(win_->FocusReadout().isHidden());
    Launch(*win_);
    QVERIFY(!win_->FocusReadout().Readout());
    const QList<QAction*> items = win_->ViewMenu()->actions();
    // After the inspector's items.
    QCOMPARE(items.indexOf(Item()),
             items.indexOf(ViewItem(*win_, QStringLiteral("Нормали и углы"))) + 1);
}

void FocusReadoutTest::numbersOfTheKeptBundle_data() {
    QTest::addColumn<QString>("scene");
    QTest::addColumn<bool>("openFirst");  // the dock opened before the launch, or after it
    QTest::newRow("lens, opened first") << "lens_focus" << true;
    QTest::newRow("lens, opened after") << "lens_focus" << false;
    QTest::newRow("mirror") << "mirror_focus" << true;
    QTest::newRow("prism") << "prism_dispersion" << true;
    QTest::newRow("telescope") << "telescope" << false;
}

void FocusReadoutTest::numbersOfTheKeptBundle() {
    QFETCH(QString, scene);
    QFETCH(bool, openFirst);
    Open(scene);
    if (openFirst) Item()->trigger();
    Launch(*win_);
    if (!openFirst) Item()->trigger();
    const FocusDock& dock = win_->FocusReadout();
    QVERIFY(dock.Readout());
    const BundleFocus& shown = *dock.Readout();

    const KeptBundle& kept = win_->Launcher().LastBundle();
    std::vector<FocusRay> rays;
    const SceneLight launched(RP);
    for (std::size_t i = 0; i < kept.RayCount(); ++i)
        rays.push_back(FocusRayOf(kept.Path(i), launched));
    const BundleFocus expected = AnalyseFocus(rays);
    QCOMPARE(shown.parallel, expected.parallel);
    QCOMPARE(shown.colors.size(), expected.colors.size());
    QVERIFY(!expected.colors.empty());

    const QTreeWidget& tree = dock.Tree();
    QCOMPARE(tree.topLevelItemCount(), static_cast<int>(expected.colors.size()) + 1);
    for (std::size_t k = 0; k < expected.colors.size(); ++k) {
        const ColorFocus& e = expected.colors[k];
        const QTreeWidgetItem& top = *tree.topLevelItem(static_cast<int>(k));
        QCOMPARE(top.text(1).isEmpty(), e.status == FocusStatus::Found);
        QVERIFY(Shown(Value(top, QStringLiteral("Расстояние по оси")),
                      e.paraxial ? std::optional<HReal>(e.paraxial->along) : std::nullopt));
        QVERIFY(Shown(Value(top, QStringLiteral("Продольная сферическая аберрация")),
                      e.sphericalAberration));
        QVERIFY(Shown(Value(top, QStringLiteral("Крайние лучи на оси, от фокуса")),
                      e.marginalAberration));
        QVERIFY(
            Shown(Value(top, QStringLiteral("Главная плоскость, по оси")),
                  e.principalPlane ? std::optional<HReal>(e.principalPlane->along) : std::nullopt));
        QVERIFY(Shown(Value(top, QStringLiteral("Фокусное расстояние")), e.focalLength));
        // The readout kept is the analysis to the bit.
        QCOMPARE(shown.colors[k].paraxial.has_value(), e.paraxial.has_value());
        if (e.paraxial) {
            QVERIFY(shown.colors[k].paraxial->X == e.paraxial->X);
            QVERIFY(shown.colors[k].paraxial->Y == e.paraxial->Y);
        }
    }
    const QString chromatic = tree.topLevelItem(tree.topLevelItemCount() - 1)->text(1);
    QCOMPARE(chromatic == QStringLiteral("—"), !expected.chromatic);
    if (expected.chromatic) {
        const double difference = chromatic.section(QStringLiteral(": "), 1).toDouble();
        QVERIFY(Shown(difference, expected.chromatic->difference));
    }
    if (scene == QStringLiteral("lens_focus")) {
        // A converging lens: a real focus behind it, the outer rays crossing nearer.
        QVERIFY(expected.colors[0].focalLength && *expected.colors[0].focalLength > 0);
        QVERIFY(expected.colors[0].marginalAberration &&
                *expected.colors[0].marginalAberration < 0);
    }
}

// Every figure's name tells on hovering what the figure means, every value its whole text, and
// the dock says where its distances are measured from.
void FocusReadoutTest::figuresTellTheirMeaning() {
    Open(QStringLiteral("lens_focus"));
    Item()->trigger();
    Launch(*win_);
    const QTreeWidget& tree = win_->FocusReadout().Tree();
    QVERIFY(tree.topLevelItemCount() >= 2);
    QSet<QString> meanings;
    const QTreeWidgetItem* red = tree.topLevelItem(0);
    QCOMPARE(red->childCount(), 7);
    for (int k = 0; k < red->childCount(); ++k) {
        const QTreeWidgetItem* row = red->child(k);
        QVERIFY2(row->toolTip(0).size() > row->text(0).size(), qPrintable(row->text(0)));
        QCOMPARE(row->toolTip(1), row->text(1));
        meanings.insert(row->toolTip(0));
    }
    QCOMPARE(meanings.size(), red->childCount());
    const QTreeWidgetItem* chromatic = tree.topLevelItem(tree.topLevelItemCount() - 1);
    QVERIFY(chromatic->toolTip(0).size() > chromatic->text(0).size());
    const QLabel& origin = win_->FocusReadout().Origin();
    QVERIFY(origin.isVisibleTo(win_->FocusReadout().widget()));
    QVERIFY(origin.text().contains(QStringLiteral("центрального луча")));
    QVERIFY(!origin.toolTip().isEmpty());
}

void FocusReadoutTest::marksGoWithTheRays_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("the dock closed") << "close";
    QTest::newRow("a repaint") << "repaint";
}

void FocusReadoutTest::marksGoWithTheRays() {
    QFETCH(QString, how);
    // Wide enough that the focus stays on the canvas beside the open dock.
    Open(QStringLiteral("lens_focus"), 1280);
    Item()->trigger();
    Launch(*win_);
    LumoCanvas& canvas = win_->Canvas();
    const ColorFocus& red = win_->FocusReadout().Readout()->colors.at(0);
    QVERIFY(red.paraxial);
    const QPoint at = win_->View()
                          .PixelPoint(QPointF(static_cast<double>(red.paraxial->X),
                                              static_cast<double>(red.paraxial->Y)))
                          .toPoint();
    QVERIFY(canvas.rect().contains(at));
    const QRect around(at - QPoint(10, 10), QSize(21, 21));
    const auto screen = [&] {
        return canvas.grab(around).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto image = [&] {
        return canvas.Image().copy(around).convertToFormat(QImage::Format_RGB32);
    };
    QVERIFY(screen() != image());

    if (how == QStringLiteral("close"))
        Item()->trigger();
    else
        win_->ReDrawMenu();
    QVERIFY(!win_->FocusReadout().Readout());
    QCOMPARE(screen(), image());
}

QTEST_MAIN(FocusReadoutTest)
#include "focus_readout_test.moc"
