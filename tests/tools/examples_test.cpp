// SPDX-License-Identifier: GPL-3.0-or-later
// The example scenes: the committed files are what the generator writes, and each one, traced
// by lumo-trace, shows the optics it is there to teach.

#include "examples.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <string>

#include "foundation/geometry.h"
#include "foundation/glass_table.h"
#include "tool_support.h"

namespace {

const QString kExamples = QStringLiteral(LUMO_EXAMPLES_DIR);

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ExampleFilesTest, CommittedFilesAreWhatTheGeneratorWrites) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string error;
    ASSERT_TRUE(WriteExamples(dir.path().toStdString(), error)) << error;
    // Every scheme in the folder is one the generator writes.
    QStringList written;
    for (const ExampleScene& e : ExampleScenes())
        written << QString::fromStdString(e.name) + ".lum";
    for (const QString& committed : QDir(kExamples).entryList({"*.lum"}, QDir::Files))
        EXPECT_TRUE(written.contains(committed)) << committed.toStdString();
    for (const ExampleScene& e : ExampleScenes()) {
        for (const char* ext : {".lum", ".RAY"}) {
            const QString name = QString::fromStdString(e.name) + ext;
            const QByteArray made = ReadAll(dir.filePath(name));
            ASSERT_FALSE(made.isEmpty()) << name.toStdString();
            EXPECT_EQ(made, ReadAll(kExamples + "/" + name))
                << name.toStdString() << " differs: run make_examples examples";
        }
    }
    // Windows-1251 with CR LF: "Линза" of the lens example, byte for byte.
    EXPECT_TRUE(ReadAll(kExamples + "/lens_focus.lum").contains("\r\n\xCB\xE8\xED\xE7\xE0\r\n"));
}

struct Ray {
    int index, color;
    std::string end;
    QJsonArray points;
    double u, v;  // direction of the last segment
};

// Traces the example with its own bundle; also draws it and checks that the central ray's
// first segment has the ray colour in the picture.
std::vector<Ray> Trace(const std::string& name, QRgb rayColour) {
    const QString scene = kExamples + "/" + QString::fromStdString(name) + ".lum";
    const QString rays = kExamples + "/" + QString::fromStdString(name) + ".RAY";
    QTemporaryDir dir;
    const QString png = dir.filePath("x.png");
    const ToolRun r = RunTool({scene, "--rays", rays, "--png", png, "--json", "-"});
    EXPECT_EQ(r.code, 0) << r.Err();
    EXPECT_TRUE(r.err.isEmpty()) << r.Err();
    std::vector<Ray> out;
    for (const QJsonValue& v : r.Json()["rays"].toArray()) {
        const QJsonObject o = v.toObject();
        const QJsonArray d = o["direction"].toArray();
        out.push_back({o["index"].toInt(), o["color"].toInt(), o["end"].toString().toStdString(),
                       o["points"].toArray(), d.at(0).toDouble(), d.at(1).toDouble()});
    }
    const QImage image(png);
    EXPECT_EQ(image.size(), QSize(1280, 800));
    for (const Ray& ray : out) {
        if (ray.index != 0) continue;
        const Point a = PointAt(ray.points, 0), b = PointAt(ray.points, 1);
        const int x = static_cast<int>(std::lround(a.x + (b.x - a.x) * 0.25));
        const int y = static_cast<int>(std::lround(a.y + (b.y - a.y) * 0.25));
        EXPECT_TRUE(image.valid(x, y));
        EXPECT_EQ(image.pixel(x, y) & 0xFFFFFF, rayColour & 0xFFFFFF);
        break;
    }
    return out;
}

// Where the ray's last segment, prolonged, crosses the line y = axis.
double AxisCrossing(const Ray& r, double axis) {
    const Point p = PointAt(r.points, -2);
    return p.x + (axis - p.y) / r.v * r.u;
}

double Degrees(double u, double v) { return std::atan2(v, u) * 180 / M_PI; }

const Ray& ByIndex(const std::vector<Ray>& rays, int index) {
    for (const Ray& r : rays)
        if (r.index == index) return r;
    static const Ray none{};
    ADD_FAILURE() << "no ray " << index;
    return none;
}

TEST(ExampleOpticsTest, ConvergingLensFocusesTheParallelBundle) {
    const auto rays = Trace("lens_focus", qRgb(255, 0, 0));
    ASSERT_EQ(rays.size(), 9u);
    // Thick lens of glass 2 (n 1.5 for red): R 250 and -250, 60 thick, front vertex at x 400.
    const double n = 1.5, R = 250, d = 60;
    const double f = 1 / ((n - 1) * (2 / R - (n - 1) * d / (n * R * R)));
    const double focus = 400 + d + f * (1 - (n - 1) * d / (n * R));  // 699.2
    double previous = 0;
    for (int i = 4; i >= 1; --i) {
        const double above = AxisCrossing(ByIndex(rays, -i), 400);
        const double below = AxisCrossing(ByIndex(rays, i), 400);
        EXPECT_NEAR(above, below, 1e-9);  // symmetric about the axis
        EXPECT_LT(above, focus);
        EXPECT_GT(above, previous);  // spherical aberration: outer rays cross sooner
        previous = above;
    }
    // Near the axis the crossing approaches the paraxial focus.
    EXPECT_NEAR(AxisCrossing(ByIndex(rays, 1), 400), focus, 4);
    for (const Ray& r : rays) EXPECT_EQ(r.end, "free");
}

// Snell's law in vector form: d a unit direction, nrm a unit normal against d.
bool Refract(double& u, double& v, double nx, double ny, double n1, double n2) {
    if (u * nx + v * ny > 0) {
        nx = -nx;
        ny = -ny;
    }
    const double cosi = -(u * nx + v * ny), eta = n1 / n2;
    const double k = 1 - eta * eta * (1 - cosi * cosi);
    if (k < 0) return false;
    const double c = eta * cosi - std::sqrt(k);
    u = eta * u + c * nx;
    v = eta * v + c * ny;
    return true;
}

TEST(ExampleOpticsTest, PrismFansSevenColoursWithVioletBentMost) {
    const auto rays = Trace("prism_dispersion", qRgb(200, 0, 255));
    ASSERT_EQ(rays.size(), 7u);
    const double a0 = -24.6 * M_PI / 180;
    double lastDeviation = 0;
    for (int c = 1; c <= 7; ++c) {
        const Ray& r = rays[static_cast<std::size_t>(c - 1)];
        EXPECT_EQ(r.color, c);  // drawn in colour order
        EXPECT_EQ(r.end, "free");
        ASSERT_EQ(r.points.size(), 4);
        // The same two refractions at the flat faces, computed here: the left face runs from
        // (410, 500) to (537, 280), the right one from (583, 280) to (710, 500).
        double u = std::cos(a0), v = std::sin(a0);
        const double n = static_cast<double>(GetIndOfRef(3, static_cast<std::int16_t>(c)));
        const double l = std::hypot(127.0, 220.0);
        ASSERT_TRUE(Refract(u, v, 220 / l, 127 / l, 1, n));
        ASSERT_TRUE(Refract(u, v, 220 / l, -127 / l, n, 1));
        EXPECT_NEAR(r.u, u, 1e-9) << c;
        EXPECT_NEAR(r.v, v, 1e-9) << c;
        const double deviation = Degrees(r.u, r.v) + 24.6;
        EXPECT_GT(deviation, lastDeviation) << c;
        lastDeviation = deviation;
    }
    // Red leaves about 42 degrees from its way in, violet about 59.
    EXPECT_GT(lastDeviation - (Degrees(rays[0].u, rays[0].v) + 24.6), 15);
}

TEST(ExampleOpticsTest, PlaneParallelPlateShiftsTheBeamParallel) {
    const auto rays = Trace("plate_shift", qRgb(255, 0, 0));
    ASSERT_EQ(rays.size(), 3u);
    // Glass 3 (n 1.55 for red), 160 thick, turned 40 degrees: the incidence is 40 degrees.
    const double i = 40 * M_PI / 180, r = std::asin(std::sin(i) / 1.55);
    const double shift = 160 * std::sin(i - r) / std::cos(r);  // 47.1
    for (const Ray& ray : rays) {
        EXPECT_EQ(ray.end, "free");
        ASSERT_EQ(ray.points.size(), 4);
        EXPECT_NEAR(ray.u, 1, 1e-12);
        EXPECT_NEAR(ray.v, 0, 1e-12);
        // Horizontal in and out: the shift is the difference of the heights.
        const double in = PointAt(ray.points, 0).y, out = PointAt(ray.points, -1).y;
        EXPECT_NEAR(out - in, shift, 1e-9);
    }
}

TEST(ExampleOpticsTest, ConcaveMirrorFocusesAtHalfItsRadius) {
    const auto rays = Trace("mirror_focus", qRgb(10, 10, 255));
    ASSERT_EQ(rays.size(), 9u);
    // Radius 400, vertex at x 1000: the focus at 800. Outer rays cross nearer the mirror.
    const double focus = 1000 - 400 / 2.0;
    double previous = focus;
    for (int i = 1; i <= 4; ++i) {
        const double above = AxisCrossing(ByIndex(rays, -i), 400);
        EXPECT_NEAR(above, AxisCrossing(ByIndex(rays, i), 400), 1e-9);
        EXPECT_GT(above, previous);
        EXPECT_LT(above, focus + 12);
        previous = above;
    }
    // Paraxial focus R/2 less the aberration h²/(4R) of a ray 30 off the axis: 0.56.
    EXPECT_NEAR(AxisCrossing(ByIndex(rays, 1), 400), focus + 30.0 * 30 / (4 * 400), 0.05);
    for (const Ray& r : rays) {
        EXPECT_EQ(r.end, "free");
        EXPECT_EQ(r.points.size(), 3);  // in, reflected, out
        EXPECT_LT(r.u, 0);              // sent back
    }
}

TEST(ExampleOpticsTest, KeplerianTelescopeParallelInParallelOut) {
    const auto rays = Trace("telescope", qRgb(255, 0, 0));
    ASSERT_EQ(rays.size(), 7u);
    for (const Ray& r : rays) {
        EXPECT_EQ(r.end, "free");
        EXPECT_EQ(r.points.size(), 6);
        // The outermost rays, 36 off the axis, keep within 0.3 degrees.
        EXPECT_LT(std::fabs(Degrees(r.u, r.v)), 0.3) << r.index;
    }
    EXPECT_LT(std::fabs(Degrees(ByIndex(rays, 1).u, ByIndex(rays, 1).v)), 0.02);
    // Upside down and narrower by the ratio of the focal lengths, 120 / 359.4, where the rays
    // leave the eyepiece.
    for (int i : {-3, -1, 1, 3}) {
        const Ray& r = ByIndex(rays, i);
        const double in = PointAt(r.points, 0).y - 400, out = PointAt(r.points, -2).y - 400;
        EXPECT_LT(in * out, 0) << i;
        EXPECT_NEAR(-out / in, 119.934 / 359.382, 0.02) << i;
    }
}

TEST(ExampleOpticsTest, RightAnglePrismTurnsTheBeamByTotalReflection) {
    const auto rays = Trace("right_angle_prism", qRgb(255, 0, 0));
    ASSERT_EQ(rays.size(), 5u);
    // Glass 2: the hypotenuse meets the beam at 45 degrees, beyond the critical 41.8.
    EXPECT_GT(45, std::asin(1 / 1.5) * 180 / M_PI);
    for (const Ray& r : rays) {
        EXPECT_EQ(r.end, "free");
        ASSERT_EQ(r.points.size(), 5);  // start, in, hypotenuse, out, end
        EXPECT_NEAR(r.u, 0, 1e-12);
        EXPECT_NEAR(r.v, 1, 1e-12);  // turned 90 degrees, downwards on the screen
        const double y = PointAt(r.points, 0).y;
        const Point atHypotenuse = PointAt(r.points, 2), out = PointAt(r.points, 3);
        // The hypotenuse runs at 45 degrees through the corner (520, 80).
        EXPECT_NEAR(atHypotenuse.x - 520, y - 80, 1e-9);
        EXPECT_NEAR(out.x, atHypotenuse.x, 1e-9);
        EXPECT_NEAR(out.y, 320, 1e-9);
    }
}

// The segments.

TEST(ExampleOpticsTest, PeriscopeLowersTheBeamWithoutTurningIt) {
    const auto rays = Trace("periscope", qRgb(0, 255, 0));
    ASSERT_EQ(rays.size(), 5u);
    for (const Ray& r : rays) {
        SCOPED_TRACE(r.index);
        EXPECT_EQ(r.end, "free");
        ASSERT_EQ(r.points.size(), 4);  // start, upper mirror, lower mirror, end
        const Point start = PointAt(r.points, 0), upper = PointAt(r.points, 1),
                    lower = PointAt(r.points, 2);
        // Each mirror at 45 degrees turns the ray by 90: down, then along x again.
        EXPECT_NEAR(upper.y, start.y, 1e-12);
        EXPECT_NEAR(lower.x, upper.x, 1e-12);
        EXPECT_NEAR(lower.y, start.y + 400, 1e-12);
        EXPECT_NEAR(r.u, 1, 1e-15);
        EXPECT_NEAR(r.v, 0, 1e-15);
    }
    // The order across the beam is kept: the picture is not turned over.
    EXPECT_LT(PointAt(ByIndex(rays, -2).points, -1).y, PointAt(ByIndex(rays, 2).points, -1).y);
}

// Two mirrors 45 degrees apart and an entry face square to the exit face: each ray of the
// fan, tilted from -4 to 4 degrees, enters, is reflected twice, leaves through the top face,
// and goes on turned by 90 degrees, the refractions at the two faces undoing each other.
TEST(ExampleOpticsTest, PentaprismTurnsEveryRayByNinetyDegrees) {
    const auto rays = Trace("pentaprism", qRgb(255, 0, 0));
    ASSERT_EQ(rays.size(), 5u);
    for (const Ray& r : rays) {
        EXPECT_EQ(r.end, "free");
        ASSERT_EQ(r.points.size(), 6);  // start, entry, two mirrors, exit, end
        const Point a = PointAt(r.points, 0), b = PointAt(r.points, 1);
        const double in = Degrees(b.x - a.x, b.y - a.y);
        EXPECT_NEAR(in, 2 * r.index, 1e-9);
        EXPECT_NEAR(Degrees(r.u, r.v), in - 90, 1e-9);
        EXPECT_NEAR(b.x, 500, 1e-9);                     // the entry face
        EXPECT_NEAR(PointAt(r.points, 4).y, 300, 1e-9);  // the exit face
    }
}

// lumo-trace names the polygon's kind and gives every value of its record: the count of
// corners, the side types, then the corners.
TEST(ExampleOpticsTest, PentaprismJsonGivesTheRecordsValues) {
    const ToolRun r = RunTool({kExamples + "/pentaprism.lum", "--json", "-"});
    ASSERT_EQ(r.code, 0) << r.Err();
    const QJsonObject prism = r.Json()["components"].toArray().at(0).toObject();
    EXPECT_EQ(prism["kind"].toString(), QStringLiteral("polygon"));
    EXPECT_EQ(prism["glass"].toInt(), 2);
    const QJsonArray params = prism["params"].toArray();
    const double want[] = {5,
                           1,
                           2,
                           3,
                           2,
                           1,
                           0,
                           0,
                           0,
                           100,
                           122.414038057745,
                           150.705554788374,
                           150.705554788374,
                           122.414038057745,
                           100,
                           0};
    ASSERT_EQ(params.size(), qsizetype(std::size(want)));
    for (qsizetype k = 0; k < params.size(); ++k) EXPECT_EQ(params.at(k).toDouble(), want[k]) << k;
}

// The picture draws each of the polygon's five sides, the silvered and the absorbing ones
// too: a dark pixel at a third of each side (no ray crosses the cut face there).
TEST(ExampleOpticsTest, PentaprismPictureDrawsEverySide) {
    QTemporaryDir dir;
    const QString png = dir.filePath("p.png");
    const ToolRun r = RunTool({kExamples + "/pentaprism.lum", "--png", png});
    ASSERT_EQ(r.code, 0) << r.Err();
    const QImage image(png);
    const double corners[][2] = {
        {0, 0}, {0, 100}, {122.414, 150.706}, {150.706, 122.414}, {100, 0}};
    for (int k = 0; k < 5; ++k) {
        const double* a = corners[k];
        const double* b = corners[(k + 1) % 5];
        const int x = static_cast<int>(std::lround(500 + a[0] + (b[0] - a[0]) / 3));
        const int y = static_cast<int>(std::lround(300 + a[1] + (b[1] - a[1]) / 3));
        bool dark = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) dark |= qGray(image.pixel(x + dx, y + dy)) < 80;
        EXPECT_TRUE(dark) << "side " << k + 1 << " at " << x << ", " << y;
    }
}

// Aimed at the centre of the flat face, the three rays cross the arc square on and meet the
// flat face at 30, 40 and 50 degrees: beyond the critical angle of 41.8 only the last, which
// is totally reflected and leaves through the arc square on again.
TEST(ExampleOpticsTest, HalfDiscReflectsTotallyBeyondTheCriticalAngle) {
    const auto rays = Trace("half_disc_critical_angle", qRgb(255, 0, 0));
    ASSERT_EQ(rays.size(), 3u);
    const double critical = std::asin(1 / 1.5) * 180 / M_PI;
    for (const Ray& r : rays) {
        SCOPED_TRACE(r.index);
        const double at = 40 + 10 * r.index;  // its angle to the flat face's normal
        EXPECT_EQ(r.end, "free");
        const Point centre = PointAt(r.points, 2);
        EXPECT_NEAR(centre.x, 600, 1e-9);
        EXPECT_NEAR(centre.y, 400, 1e-9);
        if (at < critical) {
            ASSERT_EQ(r.points.size(), 4);  // start, arc, flat face, end
            // Out of the glass: n sin(at) = sin(out).
            EXPECT_NEAR(std::sin(Degrees(r.u, r.v) * M_PI / 180), 1.5 * std::sin(at * M_PI / 180),
                        1e-12);
        } else {
            ASSERT_EQ(r.points.size(), 5);  // start, arc, flat face, arc, end
            EXPECT_NEAR(Degrees(r.u, r.v), 180 - at, 1e-9);
        }
    }
}

// One lens in glass 2 and the same in the crown N-BK7: the colours' foci of rays 25 from
// each axis run from red, farthest, to violet, nearest, and the crown's lie between three and
// four times closer together.
TEST(ExampleOpticsTest, CrownLensHasLessChromaticAberration) {
    const auto rays = Trace("crown_lens", qRgb(200, 0, 255));
    ASSERT_EQ(rays.size(), 17u * 7);
    double spread[2] = {0, 0};
    for (int lens = 0; lens < 2; ++lens) {
        const double axis = lens == 0 ? 300 : 500;
        const int index = lens == 0 ? -3 : 3;
        double focus[8] = {};
        for (const Ray& r : rays) {
            if (r.index != index) continue;
            ASSERT_EQ(r.points.size(), 4);
            focus[r.color] = AxisCrossing(r, axis);
        }
        for (int c = 2; c <= 7; ++c) EXPECT_LT(focus[c], focus[c - 1]) << lens << " " << c;
        spread[lens] = focus[1] - focus[7];
    }
    EXPECT_GT(spread[0], 3 * spread[1]);
    EXPECT_LT(spread[0], 4 * spread[1]);
    // The rays between the two lenses meet nothing.
    for (const Ray& r : rays)
        if (r.index == 0) {
            EXPECT_EQ(r.end, "missed");
        }
}

// The ideal elements: every ray of the parallel bundle, the outermost ones too, crosses the
// axis at the one focus.
TEST(ExampleOpticsTest, IdealElementsBringEveryRayToTheirFocus) {
    struct Case {
        const char* name;
        QRgb colour;
        double focus;
        bool back;  // reflected
    };
    for (const Case& c : {Case{"thin_lens_focus", qRgb(255, 0, 0), 650, false},
                          Case{"ideal_mirror_focus", qRgb(10, 10, 255), 800, true}}) {
        SCOPED_TRACE(c.name);
        const auto rays = Trace(c.name, c.colour);
        ASSERT_EQ(rays.size(), 9u);
        for (const Ray& r : rays) {
            EXPECT_EQ(r.end, "free");
            EXPECT_EQ(r.points.size(), 3);  // in, through or reflected, out
            EXPECT_EQ(r.u < 0, c.back);
            if (r.index != 0) {
                EXPECT_NEAR(AxisCrossing(r, 400), c.focus, 1e-9) << r.index;
            }
        }
    }
}

// Where the segment from point k to point k + 1 of the ray, prolonged, crosses y = axis.
double SegmentCrossing(const Ray& r, qsizetype k, double axis) {
    const Point a = PointAt(r.points, k), b = PointAt(r.points, k + 1);
    return a.x + (axis - a.y) * (b.x - a.x) / (b.y - a.y);
}

// A crown lens (R ±160, 16 thick, front vertex at x 300) in a tank of water from x 200 to
// 1100. In water the thick-lens formula with both sides in n_w gives the focus at x 895
// (f 586, against 158 in air: about (n − 1)/(n/n_w − 1) = 3.7 times longer); the rays cross
// the axis there, inside the tank, and leave it through the far wall.
TEST(ExampleOpticsTest, LensInWaterFocusesFarBeyondItsFocusInAir) {
    const auto rays = Trace("lens_in_water", qRgb(255, 0, 0));
    ASSERT_EQ(rays.size(), 9u);
    const double n = GetIndOfRef(10, 1), nw = GetIndOfRef(9, 1), R = 160, d = 16;
    const double p1 = (n - nw) / R, power = 2 * p1 - p1 * p1 * d / n;
    const double focus = 316 + nw / power * (1 - p1 * d / n);
    double previous = 0;
    for (int i = 4; i >= 1; --i) {
        // Start, the tank's front wall, the lens's faces, the far wall, the end.
        ASSERT_EQ(ByIndex(rays, i).points.size(), 6);
        const double above = SegmentCrossing(ByIndex(rays, -i), 3, 400);
        const double below = SegmentCrossing(ByIndex(rays, i), 3, 400);
        EXPECT_NEAR(above, below, 1e-9);
        EXPECT_LT(above, focus);  // spherical aberration: the outer rays cross sooner
        EXPECT_GT(above, previous);
        previous = above;
    }
    EXPECT_NEAR(SegmentCrossing(ByIndex(rays, 1), 3, 400), focus, 0.01 * focus);
    EXPECT_LT(focus, 1100);
    for (const Ray& r : rays) EXPECT_EQ(r.end, "free");
}

// A round bubble of air, radius 60, in a crown block: parallel rays leave it spreading, the
// farther from the axis the more, and all leave through the block's far face at x 900.
TEST(ExampleOpticsTest, BubbleInGlassSpreadsTheBeam) {
    const auto rays = Trace("bubble_in_glass", qRgb(0, 255, 0));
    ASSERT_EQ(rays.size(), 9u);
    double previous = 0;
    for (int i = 1; i <= 3; ++i) {
        const Ray& below = ByIndex(rays, i);
        const Ray& above = ByIndex(rays, -i);
        EXPECT_GT(below.v, previous);  // y grows downwards: away from the axis
        EXPECT_NEAR(above.v, -below.v, 1e-12);
        previous = below.v;
        EXPECT_NEAR(PointAt(below.points, -2).x, 900, 1e-9);
    }
    for (const Ray& r : rays) EXPECT_EQ(r.end, "free");
}

// A fibre: a flint core 30 thick from x 140 to 1140, clad in crown. A fan of nine rays within
// 24° of the axis enters the core's end; every one is totally reflected by the cladding as
// often as its slope asks, never leaves the core and comes out of its far end.
TEST(ExampleOpticsTest, FibreGuidesEveryRayToItsFarEnd) {
    const auto rays = Trace("fibre", qRgb(255, 0, 0));
    ASSERT_EQ(rays.size(), 9u);
    for (const Ray& r : rays) {
        SCOPED_TRACE(r.index);
        EXPECT_EQ(r.end, "free");
        for (qsizetype k = 1; k + 1 < r.points.size(); ++k) {
            const Point p = PointAt(r.points, k);
            EXPECT_LE(std::fabs(p.y - 400), 15 + 1e-9);
        }
        EXPECT_NEAR(PointAt(r.points, -2).x, 1140, 1e-9);
        // Start, the entry, a reflection every 30·cot θ along the core, the exit, the end.
        const double inside =
            std::asin(std::sin(std::abs(r.index) * 6 * M_PI / 180) / GetIndOfRef(11, 1));
        const double between = inside > 0 ? 30 / std::tan(inside) : 1e9;
        EXPECT_NEAR(static_cast<double>(r.points.size() - 4), std::floor(1000 / between), 1.0);
    }
}

}  // namespace

namespace {

struct ImageExample {
    const char* name;
    bool real, upright;
    double magnification;  // to two places
};

class ExampleImageTest : public ::testing::TestWithParam<ImageExample> {};

// Each object example's image is what its description says, and what the formula predicts.
TEST_P(ExampleImageTest, ImageAsDescribed) {
    const ImageExample& e = GetParam();
    const ToolRun r = RunTool({kExamples + "/" + e.name + ".lum", "--image"});
    ASSERT_EQ(r.code, 0) << r.Err();
    const QJsonArray images = QJsonDocument::fromJson(r.out).array();
    ASSERT_EQ(images.size(), 1);
    const QJsonObject i = images.at(0).toObject();
    EXPECT_EQ(i["status"].toString(), "image");
    EXPECT_EQ(i["real"].toBool(), e.real);
    EXPECT_EQ(i["upright"].toBool(), e.upright);
    EXPECT_NEAR(i["magnification"].toDouble(), e.magnification, 0.005);
    EXPECT_NEAR(i["predicted"].toObject()["magnification"].toDouble(), e.magnification, 0.005);
}

INSTANTIATE_TEST_SUITE_P(Objects, ExampleImageTest,
                         ::testing::Values(ImageExample{"object_beyond_2f", true, false, -0.72},
                                           ImageExample{"object_between_f_2f", true, false, -1.76},
                                           ImageExample{"object_magnifier", false, true, 2.69},
                                           ImageExample{"object_concave_mirror", true, false,
                                                        -0.67},
                                           ImageExample{"microscope", false, false, -7.91}),
                         [](const auto& info) { return std::string(info.param.name); });

// --focus reads the bundle apart from the scheme's sources, each under "sources".
TEST(ExampleOpticsTest, FocusSourceBySource) {
    const ToolRun r = RunTool({kExamples + "/object_beyond_2f.lum", "--rays",
                               kExamples + "/object_beyond_2f.RAY", "--focus"});
    ASSERT_EQ(r.code, 0) << r.Err();
    const QJsonObject json = r.Json();
    ASSERT_EQ(json["colors"].toArray().size(), 1) << "the bundle's red ray";
    const QJsonArray sources = json["sources"].toArray();
    ASSERT_EQ(sources.size(), 1);
    EXPECT_EQ(sources.at(0).toObject()["source"].toInt(), 1);
    EXPECT_EQ(sources.at(0).toObject()["focus"].toObject()["colors"].toArray().size(), 1);
}

// The point source at the lens's front focus: the paraxial rays leave parallel to the axis.
TEST(ExampleOpticsTest, PointSourceAtTheFocusLeavesParallel) {
    const ToolRun r = RunTool(
        {kExamples + "/point_source_beam.lum", "--rays", kExamples + "/point_source_beam.RAY"});
    ASSERT_EQ(r.code, 0) << r.Err();
    int fromSource = 0;
    for (const QJsonValue& v : r.Json()["rays"].toArray()) {
        const QJsonObject o = v.toObject();
        if (o["source"].isNull()) continue;
        ++fromSource;
        EXPECT_EQ(o["end"].toString(), "free");
        const double slope = o["direction"].toArray().at(1).toDouble();
        // Near the axis parallel to a few parts in ten thousand; the outer rays of the 30
        // degrees are bent a little more by the spherical lens.
        EXPECT_LT(std::fabs(slope), std::abs(o["index"].toInt() - 4) <= 2 ? 0.005 : 0.05);
    }
    EXPECT_EQ(fromSource, 9);
}

TEST(ExampleOpticsTest, ApertureCutsASpotOnTheScreen) {
    // Violet is drawn over red along the same lines.
    const auto rays = Trace("aperture_screen", qRgb(10, 10, 255));
    ASSERT_EQ(rays.size(), 42u);
    const QString scene = kExamples + "/aperture_screen.lum";
    const ToolRun r = RunTool(
        {scene, "--rays", kExamples + "/aperture_screen.RAY", "--screen", "--threads", "3"});
    ASSERT_EQ(r.code, 0) << r.Err();
    const QJsonArray screens = r.Json()["screens"].toArray();
    ASSERT_EQ(screens.size(), 1);
    const QJsonObject s = screens.at(0).toObject();
    EXPECT_EQ(s["count"].toInt(), 14);
    EXPECT_NEAR(s["centroid"].toDouble(), 0, 1e-15);
    // The seven places 10 apart about the axis: the root of (2·30² + 2·20² + 2·10²) / 7.
    EXPECT_NEAR(s["rms"].toDouble(), 20, 1e-15);
    const QJsonArray hits = s["hits"].toArray();
    ASSERT_EQ(hits.size(), 14);
    for (int k = 0; k < 14; ++k) {
        EXPECT_NEAR(hits.at(k).toArray().at(0).toDouble(), -30 + 10 * (k / 2), 1e-12);
        EXPECT_EQ(hits.at(k).toArray().at(1).toInt(), k % 2 == 0 ? 1 : 6);
    }
    // The rays outside the opening stop on the blades, those through it on the screen.
    int onScreen = 0;
    for (const Ray& ray : rays) {
        EXPECT_EQ(ray.end, "stopped");
        if (PointAt(ray.points, -1).x == 800) ++onScreen;
    }
    EXPECT_EQ(onScreen, 14);
}

}  // namespace
