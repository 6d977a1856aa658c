// SPDX-License-Identifier: GPL-3.0-or-later
// "Вид" → "Инспектор луча" driven with real mouse events: a click on a drawn kept ray (at any
// zoom) lists every hit of that ray as the launch kept it, with angles that obey Snell's law
// and the law of reflection, and marks the ray over the canvas; a click or a drag elsewhere
// means what it always does, and the inspector is off until chosen.

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QtTest>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "persistence/ray_file.h"
#include "trace/hit_angles.h"
#include "trace/ray_pick.h"
#include "ui/ray_hits_dock.h"
#include "window_fixture.h"

using namespace lumo::test;

namespace {

QString Example(const QString& name) { return QStringLiteral(LUMO_EXAMPLES_DIR "/") + name; }

void Click(QWidget* canvas, QPoint at) {
    QTest::mousePress(canvas, Qt::LeftButton, {}, at);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, at);
}

double Sin(double degrees) { return std::sin(degrees * std::numbers::pi / 180); }

// The number in a cell of the inspector, or NaN for "—".
double Cell(const QTableWidget& table, int row, int column) {
    const QString text = table.item(row, column)->text();
    return text == QStringLiteral("—") ? NAN : text.toDouble();
}

}  // namespace

class RayInspectorTest : public QObject {
    Q_OBJECT

private slots:
    void init() { ResetProgramState(); }
    void cleanup() {
        win_.reset();
        ResetProgramState();
    }

    void offUntilChosen();
    void clickOnARayInspectsIt_data();
    void clickOnARayInspectsIt();
    void elsewhereAsAlways_data();
    void elsewhereAsAlways();
    void markGoesWithTheRays_data();
    void markGoesWithTheRays();
    void surfacesNamedByTheirShape();
    void rowsNeverNameAnotherComponent();
    void normalsAndAnglesAtEveryHit_data();
    void normalsAndAnglesAtEveryHit();

private:
    // The example and its bundle, traced at `notches` of zoom from 1:1, the inspector open
    // when `inspect`.
    // The inspector opened after the launch when `openAfter`: the rays stay on the canvas.
    void Launch(const QString& scene, int notches, bool inspect = true, bool openAfter = false) {
        FileName = Example(scene + ".lum").toStdString();
        win_ = OpenWindow();
        QVERIFY(win_);
        QVERIFY(LoadRayFile(Example(scene + ".RAY").toStdString(), RP));
        if (notches != 0) win_->View().ZoomStep(notches);
        QAction* item = ViewItem(*win_, QStringLiteral("Инспектор луча"));
        if (inspect && !openAfter) item->trigger();
        ::Launch(*win_);
        if (inspect && openAfter) item->trigger();
        QVERIFY(win_->Launcher().RaysShown());
    }
    // A pixel on the drawn segment `segment` of kept ray `ray` (0: from the start to the first
    // hit), a third of the way along.
    QPoint OnSegment(std::size_t ray, std::size_t segment) const {
        const RayPath p = win_->Launcher().LastBundle().Path(ray);
        const auto pixel = [this](HReal x, HReal y) {
            return win_->View().PixelPoint(QPointF(static_cast<double>(x), static_cast<double>(y)));
        };
        const QPointF a = segment == 0
                              ? pixel(p.start.X, p.start.Y)
                              : pixel(p.hits[segment - 1].leaveX, p.hits[segment - 1].leaveY);
        const QPointF b = pixel(p.hits[segment].x, p.hits[segment].y);
        return (a + (b - a) / 3).toPoint();
    }

    std::unique_ptr<TWin> win_;
};

void RayInspectorTest::offUntilChosen() {
    win_ = OpenWindow();
    QVERIFY(win_);
    QAction* item = ViewItem(*win_, QStringLiteral("Инспектор луча"));
    QVERIFY(item);
    QVERIFY(item->isCheckable());
    QVERIFY(!item->isChecked());
    QVERIFY(win_->RayInspector().isHidden());
    // Beside the other tools of "Вид": before the ruler.
    const QList<QAction*> items = win_->ViewMenu()->actions();
    QVERIFY(items.indexOf(item) < items.indexOf(ViewItem(*win_, QStringLiteral("Линейка"))));
    item->trigger();
    QVERIFY(!win_->RayInspector().isHidden());
    QCOMPARE(win_->RayInspector().Table().rowCount(), 0);
}

void RayInspectorTest::clickOnARayInspectsIt_data() {
    QTest::addColumn<QString>("scene");
    QTest::addColumn<int>("notches");
    QTest::addColumn<int>("ray");      // kept ray whose drawn line is clicked
    QTest::addColumn<int>("segment");  // and which of its segments
    QTest::addColumn<bool>("openAfter");
    QTest::newRow("prism, inside the glass, 1:1") << "prism_dispersion" << 0 << 3 << 1 << false;
    QTest::newRow("prism, inside the glass, zoomed in")
        << "prism_dispersion" << 4 << 3 << 1 << false;
    QTest::newRow("prism, inside the glass, zoomed out")
        << "prism_dispersion" << -3 << 3 << 1 << false;
    QTest::newRow("lens, before it, opened after") << "lens_focus" << 0 << 0 << 0 << true;
    QTest::newRow("mirror, before it") << "mirror_focus" << 2 << 1 << 0 << false;
    QTest::newRow("right-angle prism, opened after") << "right_angle_prism" << 0 << 2 << 1 << true;
}

void RayInspectorTest::clickOnARayInspectsIt() {
    QFETCH(QString, scene);
    QFETCH(int, notches);
    QFETCH(int, ray);
    QFETCH(int, segment);
    QFETCH(bool, openAfter);
    Launch(scene, notches, true, openAfter);
    const std::size_t count = win_->Launcher().LastBundle().RayCount();
    QVERIFY(static_cast<std::size_t>(ray) < count);
    QVERIFY(static_cast<std::size_t>(segment) <
            win_->Launcher().LastBundle().Path(ray).hits.size());
    const QPoint at = OnSegment(ray, segment) + QPoint(0, 2);
    // The click inside a component would open its panel were it not on a ray.
    QString opened;
    ModalAction anyDialog([&](QWidget* w) {
        opened = w->objectName();
        qobject_cast<QDialog*>(w)->reject();
    });
    const PCoord before = win_->Scene().Component(0)->Coord;
    Click(&win_->Canvas(), at);
    QCOMPARE(opened, QString());
    QCOMPARE(static_cast<double>(win_->Scene().Component(0)->Coord.X),
             static_cast<double>(before.X));
    QCOMPARE(win_->Launcher().LastBundle().RayCount(), count);

    const RayInspectorDock& dock = win_->RayInspector();
    QVERIFY(dock.Inspected());
    const RayPath inspected = win_->Launcher().LastBundle().Path(*dock.Inspected());
    // The ray chosen is drawn where the click was (several colours may share the line).
    const RayPath clicked = win_->Launcher().LastBundle().Path(ray);
    QCOMPARE(inspected.start.X, clicked.start.X);
    const QTableWidget& table = dock.Table();
    QCOMPARE(table.rowCount(), static_cast<int>(inspected.hits.size()));
    int refractions = 0;
    for (int row = 0; row < table.rowCount(); ++row) {
        const HitRecord& h = inspected.hits[static_cast<std::size_t>(row)];
        QCOMPARE(Cell(table, row, RayInspectorDock::PointX),
                 std::round(static_cast<double>(h.x) * 100) / 100);
        const double in = Cell(table, row, RayInspectorDock::Incidence);
        const double out = Cell(table, row, RayInspectorDock::Outgoing);
        const double n1 = Cell(table, row, RayInspectorDock::N1);
        const double n2 = Cell(table, row, RayInspectorDock::N2);
        QVERIFY(std::isfinite(in) && in >= 0 && in <= 90);
        // Shown to two decimals (0.005°, a sine off by 1e-4 at most), the indices to four.
        switch (h.event) {
            case HitEvent::Refracted:
                ++refractions;
                QCOMPARE(table.item(row, RayInspectorDock::Event)->text(),
                         QStringLiteral("преломление"));
                QVERIFY2(std::fabs(n1 * Sin(in) - n2 * Sin(out)) < 3e-4,
                         qPrintable(QString::number(row)));
                // Out of the denser glass: the critical angle, within which the ray stayed.
                if (n1 > n2) {
                    const double critical = Cell(table, row, RayInspectorDock::Critical);
                    QVERIFY(std::fabs(Sin(critical) - n2 / n1) < 1e-4);
                    QVERIFY(in <= critical);
                } else {
                    QCOMPARE(table.item(row, RayInspectorDock::Critical)->text(),
                             QStringLiteral("—"));
                }
                break;
            case HitEvent::TotallyReflected:
                QCOMPARE(table.item(row, RayInspectorDock::Event)->text(),
                         QStringLiteral("полное внутреннее отражение"));
                QVERIFY(in > Cell(table, row, RayInspectorDock::Critical));
                QCOMPARE(in, out);
                break;
            case HitEvent::Reflected:
                QCOMPARE(table.item(row, RayInspectorDock::Event)->text(),
                         QStringLiteral("отражение"));
                QCOMPARE(in, out);
                break;
            case HitEvent::Absorbed:
                QCOMPARE(table.item(row, RayInspectorDock::Event)->text(),
                         QStringLiteral("поглощение"));
                QCOMPARE(table.item(row, RayInspectorDock::Outgoing)->text(), QStringLiteral("—"));
                break;
        }
        QVERIFY(table.item(row, RayInspectorDock::Element)->text().contains(QStringLiteral("№ ")));
    }
    if (scene != QStringLiteral("mirror_focus")) QVERIFY(refractions > 0);
    QVERIFY(dock.Title().text().startsWith(QStringLiteral("Луч %1").arg(inspected.index)));
}

void RayInspectorTest::elsewhereAsAlways_data() {
    QTest::addColumn<bool>("inspect");
    QTest::newRow("inspector open") << true;
    QTest::newRow("inspector closed") << false;
}

// Far from every ray a drag launches the bundle and a click on a component opens its panel,
// whether the inspector is open or not; a click on a ray with the inspector closed is a click.
void RayInspectorTest::elsewhereAsAlways() {
    QFETCH(bool, inspect);
    Launch(QStringLiteral("prism_dispersion"), 0, inspect);
    LumoCanvas& canvas = win_->Canvas();
    // A point of the prism no ray passes near.
    const TGroup& prism = *win_->Scene().Component(0);
    QPoint inside;
    bool found = false;
    for (int dy = -60; dy <= 60 && !found; dy += 4)
        for (int dx = -60; dx <= 60 && !found; dx += 4) {
            const QPoint p = win_->View()
                                 .PixelPoint(QPointF(static_cast<double>(prism.Coord.X) + dx,
                                                     static_cast<double>(prism.Coord.Y) + dy))
                                 .toPoint();
            const QPointF s = win_->View().ScenePoint(p);
            int n = 0;
            if (win_->Scene().MouseInt(s.x(), s.y(), n) &&
                !PickRay(win_->Launcher().LastBundle(), canvas.View(), 1, 1, p.x(), p.y(), 10)) {
                inside = p;
                found = true;
            }
        }
    QVERIFY(found);
    QString opened;
    ModalAction anyDialog([&](QWidget* w) {
        opened = w->objectName();
        qobject_cast<QDialog*>(w)->reject();
    });
    Click(&canvas, inside);
    QVERIFY(!opened.isEmpty());
    QVERIFY(!win_->RayInspector().Inspected());

    // A click on a ray with the inspector closed chooses nothing.
    if (!inspect) {
        ::Launch(*win_);
        Click(&canvas, OnSegment(3, 0));
        QVERIFY(!win_->RayInspector().Inspected());
    }

    // A drag across empty space at the top launches the bundle from there.
    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(&canvas, QPoint(40, 20));
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(60, 20));
    const QPointF start = win_->View().ScenePoint(QPointF(20, 20));
    QCOMPARE(static_cast<double>(RP.XBegRay), start.x());
    QCOMPARE(static_cast<double>(RP.YBegRay), start.y());
    QVERIFY(!win_->RayInspector().Inspected());
}

void RayInspectorTest::markGoesWithTheRays_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("the dock closed") << "close";
    QTest::newRow("a repaint") << "repaint";
    QTest::newRow("a new launch") << "launch";
}

// The chosen ray is marked over the canvas (never into its image) until the dock closes, the
// rays leave the canvas, or another bundle comes.
void RayInspectorTest::markGoesWithTheRays() {
    QFETCH(QString, how);
    Launch(QStringLiteral("lens_focus"), 0);
    LumoCanvas& canvas = win_->Canvas();
    const QImage image = canvas.Image();
    const QPoint at = OnSegment(0, 0);
    const QRect around(at - QPoint(20, 20), QSize(41, 41));
    QCOMPARE(canvas.grab(around).toImage().convertToFormat(QImage::Format_RGB32),
             image.copy(around).convertToFormat(QImage::Format_RGB32));
    Click(&canvas, at);
    QVERIFY(win_->RayInspector().Inspected());
    QCOMPARE(canvas.Image(), image);
    QVERIFY(canvas.grab(around).toImage().convertToFormat(QImage::Format_RGB32) !=
            image.copy(around).convertToFormat(QImage::Format_RGB32));

    if (how == QStringLiteral("close"))
        ViewItem(*win_, QStringLiteral("Инспектор луча"))->trigger();
    else if (how == QStringLiteral("repaint"))
        win_->ReDrawMenu();
    else
        ::Launch(*win_);
    QVERIFY(!win_->RayInspector().Inspected());
    QCOMPARE(win_->RayInspector().Table().rowCount(), 0);
    const QImage now = canvas.Image();
    QCOMPARE(canvas.grab(around).toImage().convertToFormat(QImage::Format_RGB32),
             now.copy(around).convertToFormat(QImage::Format_RGB32));
}

// A surface is named by the shape the ray met: a lens face of so large a radius that it is
// traced as its chord is a flat face, as a plate's side is; a curved face is a sphere.
void RayInspectorTest::surfacesNamedByTheirShape() {
    win_ = OpenWindow();
    QVERIFY(win_);
    PLensBuf flatFront = TLens::DefaultRecord();
    flatFront.Rad1 = 1e20L;
    AddLens(win_->Scene(), PCoord{300, 400, 0}, flatFront);
    AddPlate(win_->Scene(), PCoord{600, 350, 0}, TPlate::DefaultRecord());
    RP = PRayParm{};
    RP.XBegRay = 100, RP.YBegRay = 410, RP.ColMas[1] = 1;
    ViewItem(*win_, QStringLiteral("Инспектор луча"))->trigger();
    ::Launch(*win_);
    QVERIFY(win_->Launcher().RaysShown());
    RayInspectorDock& dock = win_->RayInspector();
    dock.Inspect(0);
    const QTableWidget& table = dock.Table();
    QCOMPARE(table.rowCount(), 4);
    const auto surface = [&table](int row) {
        return table.item(row, RayInspectorDock::Surface)->text().section(QLatin1Char(' '), 0, 0);
    };
    QCOMPARE(surface(0), QStringLiteral("грань"));  // the front, traced as its chord
    QCOMPARE(surface(1), QStringLiteral("сфера"));  // the back, radius -150
    QCOMPARE(surface(2), QStringLiteral("грань"));
    QCOMPARE(surface(3), QStringLiteral("грань"));
}

// A new element goes first in the list, so every component the inspected ray met stands one
// place further on: the ray, traced through a scheme that is no longer there, is forgotten
// rather than listed against the components now at its old places.
void RayInspectorTest::rowsNeverNameAnotherComponent() {
    Launch(QStringLiteral("lens_focus"), 0);
    RayInspectorDock& dock = win_->RayInspector();
    dock.Inspect(0);
    const QTableWidget& table = dock.Table();
    QVERIFY(table.rowCount() > 0);
    win_->Document().Insert(
        0, std::make_unique<TPlate>(&win_->Scene(), TPlate::DefaultRecord(), PCoord{900, 600, 0}));
    emit win_->SceneChanged();
    QVERIFY(!dock.Inspected());
    QCOMPARE(table.rowCount(), 0);
}

void RayInspectorTest::normalsAndAnglesAtEveryHit_data() {
    QTest::addColumn<QString>("scene");
    QTest::addColumn<int>("notches");
    QTest::addColumn<int>("ray");
    QTest::addColumn<bool>("whole");  // "Показать всё" before the launch
    QTest::newRow("lens, 1:1") << "lens_focus" << 0 << 0 << false;
    QTest::newRow("prism, zoomed in") << "prism_dispersion" << 3 << 3 << false;
    QTest::newRow("mirror, all shown") << "mirror_focus" << 0 << 1 << true;
}

// "Нормали и углы" is off at first; on, it draws over the canvas, beside each hit of the
// chosen ray, the dashed normal at its own place on the screen; off again, the canvas as it was.
void RayInspectorTest::normalsAndAnglesAtEveryHit() {
    QFETCH(QString, scene);
    QFETCH(int, notches);
    QFETCH(int, ray);
    QFETCH(bool, whole);
    if (whole) {
        FileName = Example(scene + ".lum").toStdString();
        win_ = OpenWindow();
        QVERIFY(win_);
        QVERIFY(LoadRayFile(Example(scene + ".RAY").toStdString(), RP));
        win_->View().ShowAll();
        ViewItem(*win_, QStringLiteral("Инспектор луча"))->trigger();
        ::Launch(*win_);
    } else {
        Launch(scene, notches);
    }
    QAction* item = ViewItem(*win_, QStringLiteral("Нормали и углы"));
    QVERIFY(item);
    QVERIFY(item->isCheckable());
    QVERIFY(!item->isChecked());
    QCOMPARE(item, &win_->RayInspector().NormalsItem());
    LumoCanvas& canvas = win_->Canvas();
    const QImage image = canvas.Image();
    const auto grab = [&canvas] {
        return canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    // Turned on with no ray chosen, it draws nothing.
    item->trigger();
    QCOMPARE(grab(), image.convertToFormat(QImage::Format_RGB32));
    item->trigger();

    Click(&canvas, OnSegment(static_cast<std::size_t>(ray), 0));
    QVERIFY(win_->RayInspector().Inspected());
    const QImage marked = grab();
    item->trigger();
    QVERIFY(item->isChecked());
    const QImage angles = grab();
    const RayPath path = win_->RayInspector().Path();
    QVERIFY(!path.hits.empty());
    const double sx = static_cast<double>(win_->Scene().MashtabX);
    const double sy = static_cast<double>(win_->Scene().MashtabY);
    bool probed = false;  // some hit of the ray is far enough within the canvas
    for (const HitRecord& h : path.hits) {
        const QPointF c = win_->View().PixelPoint(
            QPointF(static_cast<double>(h.x) * sx, static_cast<double>(h.y) * sy));
        const QPointF ahead = win_->View().PixelPoint(QPointF(
            static_cast<double>(h.x + h.normalV) * sx, static_cast<double>(h.y + h.normalU) * sy));
        const QPointF d = (ahead - c) / QLineF(c, ahead).length();
        // A little box on the normal 30 pixels from the hit, on either side: longer than a
        // dash and its gap, so a dash lies in it.
        for (const double side : {30.0, -30.0}) {
            const QRect box((c + d * side).toPoint() - QPoint(3, 3), QSize(7, 7));
            if (!canvas.rect().contains(box)) continue;
            probed = true;
            bool dark = false;  // the normal's near-black, where it was not before
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x) {
                    const QColor now = angles.pixelColor(x, y);
                    dark = dark || (now != marked.pixelColor(x, y) && now.red() < 110 &&
                                    now.green() < 110 && now.blue() < 110 &&
                                    std::abs(now.red() - now.blue()) < 30);
                }
            QVERIFY2(dark, qPrintable(QStringLiteral("hit at %1, %2").arg(c.x()).arg(c.y())));
        }
    }
    QVERIFY(probed);
    item->trigger();
    QVERIFY(!item->isChecked());
    QCOMPARE(grab(), marked);
}

QTEST_MAIN(RayInspectorTest)
#include "ray_hits_test.moc"
