// SPDX-License-Identifier: GPL-3.0-or-later
// lumo-trace: its command line, the JSON of a traced bundle, the pictures, the error exits.

#include "trace_tool.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "options.h"
#include "persistence/ray_file.h"
#include "random_scene.h"
#include "real_digits.h"
#include "scene/lens.h"
#include "scene/object_source.h"
#include "scene/plate.h"
#include "scene/ray_sources.h"
#include "tool_support.h"
#include "trace/ray_bundle.h"
#include "trace_report.h"

namespace {

// ---- the command line, parsed in process ----

struct BadArgs {
    const char* name;
    std::vector<std::string> args;
    const char* message;  // a part of the error
};

void PrintTo(const BadArgs& c, std::ostream* os) { *os << c.name; }

class BadArgsTest : public ::testing::TestWithParam<BadArgs> {};

TEST_P(BadArgsTest, IsRefusedWithAMessage) {
    const ParsedOptions p = ParseOptions(GetParam().args);
    EXPECT_NE(p.error.find(GetParam().message), std::string::npos) << p.error;
}

INSTANTIATE_TEST_SUITE_P(
    Options, BadArgsTest,
    ::testing::Values(BadArgs{"NoScene", {"--count", "3"}, "не указан файл схемы"},
                      BadArgs{"NoThreads", {"a.lum", "--threads", "0"}, "--threads: \"0\""},
                      BadArgs{"ThreadsNotANumber", {"a.lum", "--threads", "all"}, "--threads"},
                      BadArgs{"TooManyThreads", {"a.lum", "--threads=100000"}, "--threads"},
                      BadArgs{"TwoScenes", {"a.lum", "b.lum"}, "лишний аргумент b.lum"},
                      BadArgs{"Unknown", {"a.lum", "--speed", "3"}, "неизвестный параметр --speed"},
                      BadArgs{"MissingValue", {"a.lum", "--x"}, "нет значения у параметра --x"},
                      BadArgs{"NotANumber", {"a.lum", "--x", "abc"}, "--x: \"abc\""},
                      BadArgs{"TrailingText", {"a.lum", "--angle", "45deg"}, "--angle"},
                      BadArgs{"NotFinite", {"a.lum", "--step-x", "nan"}, "--step-x"},
                      BadArgs{"Infinite", {"a.lum", "--y=inf"}, "--y"},
                      BadArgs{"Overflow", {"a.lum", "--y", "1e5000"}, "--y"},
                      BadArgs{"PlusThenMinus", {"a.lum", "--x", "+-5"}, "--x: \"+-5\""},
                      BadArgs{"PlusThenMinusCount", {"a.lum", "--count", "+-0"}, "--count"},
                      BadArgs{"PlusAlone", {"a.lum", "--angle", "+"}, "--angle"},
                      BadArgs{"NegativeCount", {"a.lum", "--count", "-1"}, "--count"},
                      BadArgs{"FractionalCount", {"a.lum", "--count", "2.5"}, "--count"},
                      BadArgs{"CountBeyond16Bits", {"a.lum", "--count", "65536"}, "--count"},
                      BadArgs{"ColourOutOfRange", {"a.lum", "--colors", "1,8"}, "--colors"},
                      BadArgs{"ColourListGap", {"a.lum", "--colors", "1,,2"}, "--colors"},
                      BadArgs{"SizeWithoutX", {"a.lum", "--size", "640"}, "--size"},
                      BadArgs{"SizeZero", {"a.lum", "--size", "0x480"}, "--size"},
                      BadArgs{"SizeHuge", {"a.lum", "--size", "100000x100000"}, "--size"},
                      BadArgs{"EmptyPath", {"a.lum", "--png="}, "--png"},
                      BadArgs{"UnknownConvention",
                              {"a.lum", "--image", "--convention", "usual"},
                              "--convention: \"usual\""},
                      BadArgs{"FocusAndImage", {"a.lum", "--image", "--focus"}, "--image"},
                      BadArgs{"StatsAndImage", {"a.lum", "--image", "--stats"}, "--image"},
                      BadArgs{
                          "StatsWithPicture", {"a.lum", "--stats", "--png", "x.png"}, "--stats"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OptionsTest, ValuesInBothFormsAndNegativeNumbers) {
    const ParsedOptions p =
        ParseOptions({"--x=-5.5", "s.lum", "--y", "-7", "--angle", "+30", "--count", "4",
                      "--step-x", "1e2", "--colors", "7,1", "--size", "640x480", "--png", "p.png"});
    ASSERT_EQ(p.error, "");
    const TraceOptions& o = p.options;
    EXPECT_EQ(o.scene, "s.lum");
    EXPECT_EQ(*o.x, -5.5L);
    EXPECT_EQ(*o.y, -7);
    EXPECT_EQ(*o.angle, 30);
    EXPECT_EQ(*o.count, 4);
    EXPECT_EQ(*o.stepX, 100);
    EXPECT_EQ(*o.colors, (std::vector<int>{7, 1}));
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 480);
    EXPECT_FALSE(o.WantsJson());  // a picture without --json
    EXPECT_TRUE(ParseOptions({"s.lum"}).options.WantsJson());
    EXPECT_TRUE(ParseOptions({"s.lum", "--png", "p", "--json", "-"}).options.WantsJson());
    EXPECT_TRUE(ParseOptions({"--help"}).options.help);
}

TEST(OptionsTest, EachOptionOverridesOneFieldOfTheBundle) {
    PRayParm base = StartRayParm();
    base.StepY = 3;
    base.DelayRay = 9;
    const PRayParm same = ApplyOptions(ParseOptions({"s.lum"}).options, base);
    EXPECT_EQ(same.StepY, 3);
    EXPECT_EQ(same.KolvoRays, 2);
    EXPECT_EQ(same.AlRay, 45);
    const PRayParm p = ApplyOptions(
        ParseOptions({"s.lum", "--angle", "10", "--colors", "3,5", "--count", "0"}).options, base);
    EXPECT_EQ(p.AlRay, 10);
    EXPECT_EQ(p.StepY, 3);
    EXPECT_EQ(p.DelayRay, 9);
    EXPECT_EQ(p.KolvoRays, 0);
    for (int j = 1; j <= 7; ++j) EXPECT_EQ(p.ColMas[j] != 0, j == 3 || j == 5) << j;
    const PRayParm none = ApplyOptions(ParseOptions({"s.lum", "--colors="}).options, base);
    for (int j = 1; j <= 7; ++j) EXPECT_EQ(none.ColMas[j], 0);
}

TEST(JsonRealTest, TwentyOneSignificantDigitsThatReadBackExactly) {
    const HReal values[] = {0.1L, -1.0L / 3, 100, 1e-30L, 123456789.123456789L, 0};
    for (HReal v : values) {
        const std::string s = JsonReal(v);
        EXPECT_EQ(std::strtold(s.c_str(), nullptr), v) << s;
        int digits = 0;
        for (char c : s.substr(0, s.find_first_of("eE"))) digits += c >= '0' && c <= '9';
        EXPECT_GE(digits, 21) << s;
    }
    EXPECT_EQ(JsonReal(100), "100.000000000000000000");
    EXPECT_EQ(JsonReal(HUGE_VALL), "null");
}

// The JSON's reals are printf's "%#.21Lg" to the character, whichever way they are written:
// round to nearest with a tie to even, the change of form at 1e-4 and 1e21, a carry that
// adds a digit, and the ends of the range written without printf.
TEST(JsonRealTest, WritesWhatPrintfWrites) {
    const auto printfText = [](HReal v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%#.21Lg", v);
        return std::string(buf);
    };
    std::vector<HReal> values = {1,
                                 -1,
                                 0.1L,
                                 1e-4L,
                                 9.99999999999999999999e-5L,
                                 0.000099999999999999999999999L,
                                 99999999999999999999.6L,
                                 999999999999999999999.0L,
                                 1e21L,
                                 123456789012345678.9L,
                                 std::ldexp(1.0L, -60),
                                 std::ldexp(1.0L, 63),
                                 std::nextafter(std::ldexp(1.0L, 63), 0.0L),
                                 std::nextafter(std::ldexp(1.0L, -60), 1.0L),
                                 std::nextafter(std::ldexp(1.0L, -60), 0.0L),
                                 1e-30L,
                                 1e30L,
                                 std::numeric_limits<HReal>::denorm_min(),
                                 std::numeric_limits<HReal>::max()};
    // Powers of two and their small multiples end in ...5 at the 22nd digit: exact ties.
    for (int j = -70; j <= 70; ++j)
        for (HReal odd : {1.0L, 3.0L, 5.0L, 7.0L, 9.0L, 11.0L})
            values.push_back(std::ldexp(odd, j));
    std::mt19937_64 random(20261223);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t bits = random() | (std::uint64_t(1) << 63);
        const int exponent = static_cast<int>(random() % 150) - 75;
        const HReal v = std::ldexp(static_cast<HReal>(bits), exponent - 64);
        values.push_back(random() % 2 ? v : -v);
    }
    int fast = 0;
    for (HReal v : values) {
        std::string direct;
        if (AppendTwentyOneDigits(direct, v)) {
            ++fast;
            ASSERT_EQ(direct, printfText(v)) << "without printf";
        }
        ASSERT_EQ(JsonReal(v), printfText(v));
    }
    EXPECT_GT(fast, static_cast<int>(values.size()) / 2);
}

// ---- the tool run as a process on a scene written by the core ----

class TraceToolTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir();
        ASSERT_TRUE(dir_->isValid());
        // Inserted in this order, saved newest first, so loaded back in this order.
        TLumoApp root(nullptr);
        root.Insert(std::make_unique<TLens>(&root, PLensBuf{200, -150, 70, 200, 2, 1, 1},
                                            PCoord{300, 150, 0}));
        // An absorbing square.
        root.Insert(std::make_unique<TPlate>(
            &root, P4Angle{0, 0, 3, 100, 0, 3, 100, 100, 3, 0, 100, 3, 2}, PCoord{600, 400, 0}));
        // A box of mirrors: a ray started inside never leaves.
        root.Insert(std::make_unique<TPlate>(
            &root, P4Angle{0, 0, 2, 200, 0, 2, 200, 150, 2, 0, 150, 2, 1}, PCoord{900, 500, 0}));
        // A plane-parallel plate of glass 3.
        root.Insert(std::make_unique<TPlate>(
            &root, P4Angle{0, 0, 1, 200, 0, 1, 200, 100, 1, 0, 100, 1, 3}, PCoord{300, 600, 0}));
        root.Insert(std::make_unique<TSferMirror>(&root, 100, 60, PCoord{1100.25L, 350, 180}));
        ASSERT_TRUE(SaveScene(root, Path("scene.lum")));
        QFile tiny(dir_->filePath("short.RAY"));
        ASSERT_TRUE(tiny.open(QIODevice::WriteOnly));
        tiny.write(QByteArray(RayRecordSize - 1, '\0'));
        // Files that are no scene: a bundle, an empty file, bytes with a line end in them.
        ASSERT_TRUE(SaveRayFile(Path("bundle.RAY"), StartRayParm()));
        QFile(dir_->filePath("empty.lum")).open(QIODevice::WriteOnly);
        QFile binary(dir_->filePath("binary.bin"));
        ASSERT_TRUE(binary.open(QIODevice::WriteOnly));
        binary.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
        binary.close();
        // The scene cut inside its last number, and one with a number line longer than any.
        QFile sceneFile(dir_->filePath("scene.lum"));
        ASSERT_TRUE(sceneFile.open(QIODevice::ReadOnly));
        const QByteArray whole = sceneFile.readAll();
        QFile cut(dir_->filePath("cut.lum"));
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(whole.left(whole.size() - 10));
        cut.close();
        QFile longNumber(dir_->filePath("long_number.lum"));
        ASSERT_TRUE(longNumber.open(QIODevice::WriteOnly));
        longNumber.write(whole.left(whole.lastIndexOf("ELEMENT")));
        longNumber.write("ELEMENT\r\n2\r\nn\r\n2\r\n" + QByteArray(1 << 20, '4') + "\r\n");
        longNumber.close();
        // A bundle whose turn is beyond the reals: no ray of it can start.
        PRayParm huge = StartRayParm();
        huge.AlRay = 1.18e4932L;
        ASSERT_TRUE(SaveRayFile(Path("huge_angle.RAY"), huge));
        // An empty scheme as the window saves it is a scene all the same.
        TLumoApp none(nullptr);
        ASSERT_TRUE(SaveScene(none, Path("no_components.lum")));
        // A link to a file that is not made yet.
        ASSERT_TRUE(QFile::link(QStringLiteral("new.json"), dir_->filePath("dangling")));
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }

    static std::string Path(const char* name) { return dir_->filePath(name).toStdString(); }
    static QString Scene() { return dir_->filePath("scene.lum"); }

    // One ray from (x, y) at the angle, colour 1.
    static QJsonObject OneRay(double x, double y, double angle) {
        const ToolRun r = RunTool({Scene(), "--count", "0", "--x", QString::number(x), "--y",
                                   QString::number(y), "--angle", QString::number(angle)});
        EXPECT_EQ(r.code, 0) << r.Err();
        const QJsonArray rays = r.Json()["rays"].toArray();
        EXPECT_EQ(rays.size(), 1);
        return rays.at(0).toObject();
    }

    static QTemporaryDir* dir_;
};

QTemporaryDir* TraceToolTest::dir_ = nullptr;

TEST_F(TraceToolTest, ComponentsInTheRootsOrderWithTheirFields) {
    const ToolRun r = RunTool({Scene()});
    ASSERT_EQ(r.code, 0) << r.Err();
    EXPECT_TRUE(r.err.isEmpty()) << r.Err();
    const QJsonArray c = r.Json()["components"].toArray();
    ASSERT_EQ(c.size(), 5);
    struct Expected {
        const char* kind;
        int glass;
        double x, y, angle;
    };
    const Expected expected[] = {{"lens", 2, 300, 150, 0},
                                 {"plate", 2, 600, 400, 0},
                                 {"plate", 1, 900, 500, 0},
                                 {"plate", 3, 300, 600, 0},
                                 {"mirror", 1, 1100.25, 350, 180}};
    for (int i = 0; i < 5; ++i) {
        const QJsonObject o = c.at(i).toObject();
        EXPECT_EQ(o.keys(), (QStringList{"angle", "glass", "kind", "x", "y"}));
        EXPECT_EQ(o["kind"].toString().toStdString(), expected[i].kind) << i;
        EXPECT_EQ(o["glass"].toInt(), expected[i].glass) << i;
        EXPECT_EQ(o["x"].toDouble(), expected[i].x) << i;
        EXPECT_EQ(o["y"].toDouble(), expected[i].y) << i;
        EXPECT_EQ(o["angle"].toDouble(), expected[i].angle) << i;
    }
}

TEST_F(TraceToolTest, RaysByIndexThenColour) {
    const ToolRun r = RunTool(
        {Scene(), "--x", "0", "--y", "150", "--angle", "0", "--step-y", "10", "--colors", "7,1"});
    ASSERT_EQ(r.code, 0) << r.Err();
    const QJsonArray rays = r.Json()["rays"].toArray();
    ASSERT_EQ(rays.size(), 6);  // the start value 2 gives three rays
    const int order[6][2] = {{-1, 1}, {-1, 7}, {0, 1}, {0, 7}, {1, 1}, {1, 7}};
    for (int i = 0; i < 6; ++i) {
        const QJsonObject o = rays.at(i).toObject();
        EXPECT_EQ(o.keys(), (QStringList{"color", "direction", "end", "index", "points"}));
        EXPECT_EQ(o["index"].toInt(), order[i][0]);
        EXPECT_EQ(o["color"].toInt(), order[i][1]);
        const Point start = PointAt(o["points"].toArray(), 0);
        EXPECT_EQ(start.x, 0);
        EXPECT_EQ(start.y, 150 + 10 * order[i][0]);
    }
    // Glass 2 bends violet more than red: the off-axis pair leaves at different angles.
    const double redV = rays.at(0).toObject()["direction"].toArray().at(1).toDouble();
    const double violetV = rays.at(1).toObject()["direction"].toArray().at(1).toDouble();
    EXPECT_GT(violetV, redV);
    EXPECT_GT(redV, 0);
}

TEST_F(TraceToolTest, EveryRealHasAtLeastSeventeenDigits) {
    const ToolRun r = RunTool({Scene(), "--x", "0.1", "--y", "150.3", "--angle", "1"});
    ASSERT_EQ(r.code, 0);
    const QString text = QString::fromUtf8(r.out);
    static const QRegularExpression number(
        QStringLiteral("(\"(\\w+)\":)?(-?[0-9][0-9.]*(?:[eE][-+]?[0-9]+)?)"));
    int reals = 0;
    for (auto it = number.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const QString key = m.captured(2);
        if (key == "glass" || key == "index" || key == "color") continue;
        const QString mantissa = m.captured(3).split(QRegularExpression("[eE]")).first();
        int digits = 0;
        bool leading = true;
        for (QChar ch : mantissa) {
            if (!ch.isDigit()) continue;
            if (leading && ch == '0') continue;
            leading = false;
            ++digits;
        }
        // A zero has no significant digit of its own: it must still carry the decimals.
        if (leading) digits = static_cast<int>(mantissa.count('0')) - 1;
        EXPECT_GE(digits, 17) << m.captured(0).toStdString();
        ++reals;
    }
    EXPECT_GT(reals, 25);
}

struct EndCase {
    const char* name;
    double x, y, angle;
    const char* end;
    int points;           // how many points the ray has
    double lastX, lastY;  // its last point; NaN: not checked
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class RayEndTest : public TraceToolTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RayEndTest, PointsAndDirection) {
    const EndCase& c = GetParam();
    const QJsonObject ray = OneRay(c.x, c.y, c.angle);
    EXPECT_EQ(ray["end"].toString().toStdString(), c.end);
    const QJsonArray points = ray["points"].toArray();
    ASSERT_EQ(points.size(), c.points);
    EXPECT_NEAR(PointAt(points, 0).x, c.x, 1e-12);
    EXPECT_NEAR(PointAt(points, 0).y, c.y, 1e-12);
    if (!std::isnan(c.lastX)) {
        EXPECT_NEAR(PointAt(points, -1).x, c.lastX, 1e-9);
        EXPECT_NEAR(PointAt(points, -1).y, c.lastY, 1e-9);
    }
    const QJsonArray d = ray["direction"].toArray();
    const double u = d.at(0).toDouble(), v = d.at(1).toDouble();
    EXPECT_NEAR(std::hypot(u, v), 1, 1e-15);
    // The direction is that of the last segment.
    const Point a = PointAt(points, -2), b = PointAt(points, -1);
    const double len = Distance(a, b);
    ASSERT_GT(len, 0);
    EXPECT_NEAR(u, (b.x - a.x) / len, 1e-9);
    EXPECT_NEAR(v, (b.y - a.y) / len, 1e-9);
    if (std::string(c.end) == "free") {
        EXPECT_NEAR(len, 640, 1e-9);
    } else if (std::string(c.end) == "missed") {
        EXPECT_NEAR(len, 600, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RayEndTest,
    ::testing::Values(
        // Along the lens axis: in at its vertex (300, 150), out at (370, 150), 640 more.
        EndCase{"FreeThroughTheLens", 0, 150, 0, "free", 4, 1010, 150},
        EndCase{"MissedGoingUp", 100, 50, -90, "missed", 2, 100, -550},
        EndCase{"StoppedOnTheAbsorbingSquare", 650, 300, 90, "stopped", 2, 650, 400},
        // Start, the first hit and 199 more: the 200th later hit is not drawn.
        EndCase{"LimitInTheMirrorBox", 1000, 575, 30, "limit", 201, std::nan(""), std::nan("")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TraceToolTest, LimitRayBouncesInsideTheBox) {
    const QJsonObject ray = OneRay(1000, 575, 30);
    const QJsonArray points = ray["points"].toArray();
    ASSERT_EQ(points.size(), 201);
    for (qsizetype k = 1; k < points.size(); ++k) {
        const Point p = PointAt(points, k);
        EXPECT_TRUE(p.x >= 900 - 1e-9 && p.x <= 1100 + 1e-9 && p.y >= 500 - 1e-9 &&
                    p.y <= 650 + 1e-9)
            << k;
    }
}

TEST_F(TraceToolTest, PlaneParallelPlateShiftsButKeepsTheDirection) {
    const QJsonObject ray = OneRay(250, 550, 30);
    EXPECT_EQ(ray["end"].toString(), "free");
    const QJsonArray points = ray["points"].toArray();
    ASSERT_EQ(points.size(), 4);
    const QJsonArray d = ray["direction"].toArray();
    EXPECT_NEAR(d.at(0).toDouble(), std::sqrt(3.0) / 2, 1e-15);
    EXPECT_NEAR(d.at(1).toDouble(), 0.5, 1e-15);
    EXPECT_NEAR(PointAt(points, 1).y, 600, 1e-12);
    EXPECT_NEAR(PointAt(points, 2).y, 700, 1e-12);
}

TEST_F(TraceToolTest, RaysBeyondTheRangeOfTheRealsAreLeftOut) {
    // Index +1 would start at 2e4932, beyond the extended reals: the options are at fault.
    const ToolRun r = RunTool({Scene(), "--x", "1e4932", "--step-x", "1e4932", "--angle", "-90"});
    ASSERT_EQ(r.code, kExitUsage) << r.Err();
    EXPECT_NE(r.Err().find("Лучей пучка, которые нельзя начать, 1 из 3"), std::string::npos)
        << r.Err();
    EXPECT_EQ(r.out.count("\"index\":"), 2);
    EXPECT_TRUE(r.out.contains("\"index\":-1,"));
    EXPECT_TRUE(r.out.contains("\"index\":0,"));
    EXPECT_FALSE(r.out.contains("inf"));
    EXPECT_FALSE(r.out.contains("nan"));

    // A ray file whose turn is beyond the reals: no ray starts, and the file is at fault.
    const ToolRun file = RunTool({Scene(), "--rays", dir_->filePath("huge_angle.RAY")});
    EXPECT_EQ(file.code, kExitFile);
    EXPECT_NE(file.Err().find("Лучей пучка, которые нельзя начать, 3 из 3"), std::string::npos)
        << file.Err();
    EXPECT_EQ(file.Json()["rays"].toArray().size(), 0);
}

// ---- pictures ----

struct ColourCase {
    int color;
    QRgb rgb;
};

class PictureColourTest : public TraceToolTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(PictureColourTest, WhiteBackgroundBlackElementsAndTheRayColour) {
    const QString png = dir_->filePath(QString("ray%1.png").arg(GetParam().color));
    const ToolRun r = RunTool({Scene(), "--count", "0", "--x", "0", "--y", "150", "--angle", "0",
                               "--colors", QString::number(GetParam().color), "--png", png});
    ASSERT_EQ(r.code, 0) << r.Err();
    EXPECT_TRUE(r.out.isEmpty());  // no JSON without --json
    QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1280, 800));
    const auto rgb = [&](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
    EXPECT_EQ(rgb(5, 5), 0xFFFFFFu);
    EXPECT_EQ(rgb(1270, 790), 0xFFFFFFu);
    EXPECT_EQ(rgb(100, 150), GetParam().rgb & 0xFFFFFF);  // before the lens
    EXPECT_EQ(rgb(800, 150), GetParam().rgb & 0xFFFFFF);  // after it
    // The left side of the absorbing square, 2 pixels wide, black.
    int black = 0;
    for (int x = 597; x <= 603; ++x) black += rgb(x, 450) == 0;
    EXPECT_EQ(black, 2);
}

INSTANTIATE_TEST_SUITE_P(Colours, PictureColourTest,
                         ::testing::Values(ColourCase{1, qRgb(255, 0, 0)},
                                           ColourCase{4, qRgb(0, 255, 0)},
                                           ColourCase{7, qRgb(200, 0, 255)}));

TEST_F(TraceToolTest, PictureSizeAndJsonBesideIt) {
    const QString png = dir_->filePath("small.png");
    const QString json = dir_->filePath("small.json");
    const ToolRun r = RunTool({Scene(), "--size", "300x200", "--png", png, "--json", json});
    ASSERT_EQ(r.code, 0) << r.Err();
    EXPECT_EQ(QImage(png).size(), QSize(300, 200));
    QFile f(json);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(f.readAll())["rays"].toArray().size(), 3);
}

TEST_F(TraceToolTest, SvgIsWellFormedWithTheRayAndTheElements) {
    const QString svg = dir_->filePath("scene.svg");
    const ToolRun r =
        RunTool({Scene(), "--count", "0", "--x", "0", "--y", "150", "--angle", "0", "--svg", svg});
    ASSERT_EQ(r.code, 0) << r.Err();
    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    bool root = false, red = false, black = false;
    QString viewBox;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (!root) {
            EXPECT_EQ(xml.name(), QStringLiteral("svg"));
            viewBox = xml.attributes().value("viewBox").toString();
            root = true;
        }
        const auto stroke = xml.attributes().value("stroke");
        red = red || stroke == QStringLiteral("#ff0000");
        black = black || stroke == QStringLiteral("#000000");
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(viewBox, "0 0 1280 800");
    EXPECT_TRUE(red);
    EXPECT_TRUE(black);
}

// ---- bundles from ray files, statistics ----

TEST_F(TraceToolTest, RayFileThenOptionsOverIt) {
    PRayParm p = StartRayParm();
    p.KolvoRays = 4;
    p.XBegRay = 10;
    p.YBegRay = 20;
    p.AlRay = -90;
    p.StepX = 5;
    p.ColMas[1] = 0;
    p.ColMas[2] = 1;
    ASSERT_TRUE(SaveRayFile(Path("bundle.RAY"), p));
    const QString rays = dir_->filePath("bundle.RAY");
    const QJsonArray fromFile = RunTool({Scene(), "--rays", rays}).Json()["rays"].toArray();
    ASSERT_EQ(fromFile.size(), 5);
    EXPECT_EQ(fromFile.at(0).toObject()["color"].toInt(), 2);
    EXPECT_EQ(PointAt(fromFile.at(0).toObject()["points"].toArray(), 0).x, 0);
    EXPECT_EQ(PointAt(fromFile.at(4).toObject()["points"].toArray(), 0).x, 20);
    const QJsonArray over =
        RunTool({Scene(), "--rays", rays, "--x", "100"}).Json()["rays"].toArray();
    ASSERT_EQ(over.size(), 5);
    const Point first = PointAt(over.at(0).toObject()["points"].toArray(), 0);
    EXPECT_EQ(first.x, 90);
    EXPECT_EQ(first.y, 20);
}

TEST_F(TraceToolTest, StatsCountRaysAndSegments) {
    TLumoApp empty(nullptr);
    ASSERT_TRUE(SaveScene(empty, Path("empty.lum")));
    const ToolRun r = RunTool({dir_->filePath("empty.lum"), "--stats", "--colors", "1,2"});
    ASSERT_EQ(r.code, 0) << r.Err();
    const QJsonObject s = r.Json();
    EXPECT_EQ(s.keys(), (QStringList{"rays", "seconds", "segments"}));
    EXPECT_EQ(s["rays"].toInt(), 6);
    EXPECT_EQ(s["segments"].toInt(), 6);  // one free segment each
    EXPECT_GE(s["seconds"].toDouble(), 0);
    // Along the lens axis: the segment up to the lens (drawn by the root and by the lens),
    // the one inside, the free one.
    const ToolRun lens =
        RunTool({Scene(), "--stats", "--count", "0", "--x", "0", "--y", "150", "--angle", "0"});
    EXPECT_EQ(lens.Json()["rays"].toInt(), 1);
    EXPECT_EQ(lens.Json()["segments"].toInt(), 4);
}

// ---- threads and hit records ----

TEST_F(TraceToolTest, JsonIsTheSameOnAnyNumberOfThreads) {
    const auto root = random_scene::Scene(nullptr, 5);
    ASSERT_TRUE(SaveScene(*root, Path("random.lum")));
    const PRayParm rp = random_scene::Bundle(600);
    ASSERT_TRUE(SaveRayFile(Path("random.RAY"), rp));
    QByteArray one;
    for (const char* threads : {"1", "2", "8"}) {
        const ToolRun r = RunTool({dir_->filePath("random.lum"), "--rays",
                                   dir_->filePath("random.RAY"), "--threads", threads, "--hits"});
        ASSERT_EQ(r.code, 0) << r.Err();
        if (one.isEmpty()) {
            one = r.out;
            EXPECT_EQ(r.Json()["rays"].toArray().size(), 601 * 3);
        }
        EXPECT_TRUE(r.out == one) << threads << " threads";
    }
    const ToolRun all =
        RunTool({dir_->filePath("random.lum"), "--rays", dir_->filePath("random.RAY"), "--hits"});
    EXPECT_TRUE(all.out == one) << "every core";
}

// A scheme with sources of its own: every value of a source's record under "params",
// and on every ray its source, null for the bundle; the same on any number of threads.
TEST_F(TraceToolTest, SourcesGiveTheirParamsAndEachRayItsSource) {
    auto root = random_scene::Scene(nullptr, 9, 12);
    PColMas white;
    for (int J = 1; J <= 7; ++J) white[J] = 1;
    PColMas red;
    red[1] = 1;
    root->InsertAt(0, std::make_unique<TBeam>(root.get(), PBeam{80, 4, white}, PCoord{30, 200, 5}));
    root->InsertAt(2, std::make_unique<TPointSource>(root.get(), PPointSource{40, 5, red},
                                                     PCoord{20, 400, -8}));
    ASSERT_TRUE(SaveScene(*root, Path("sources.lum")));
    QByteArray one;
    for (const char* threads : {"1", "3"}) {
        const ToolRun r = RunTool({dir_->filePath("sources.lum"), "--threads", threads});
        ASSERT_EQ(r.code, 0) << r.Err();
        if (one.isEmpty()) one = r.out;
        EXPECT_TRUE(r.out == one) << threads << " threads";
    }
    const QJsonObject json = QJsonDocument::fromJson(one).object();
    const QJsonArray c = json["components"].toArray();
    // Read back in the reverse order: the point source is the last but two, the beam last.
    const int n = c.size();
    ASSERT_EQ(n, root->GetCount());
    const QJsonObject beam = c.at(n - 1).toObject(), point = c.at(n - 3).toObject();
    EXPECT_EQ(beam["kind"].toString(), "beam");
    EXPECT_EQ(point["kind"].toString(), "point_source");
    // Width or field, count, then the seven colours.
    const QJsonArray bp = beam["params"].toArray(), pp = point["params"].toArray();
    ASSERT_EQ(bp.size(), 9);
    ASSERT_EQ(pp.size(), 9);
    EXPECT_EQ(bp[0].toDouble(), 80);
    EXPECT_EQ(bp[1].toDouble(), 4);
    EXPECT_EQ(pp[0].toDouble(), 40);
    EXPECT_EQ(pp[1].toDouble(), 5);
    for (int J = 1; J <= 7; ++J) {
        EXPECT_EQ(bp[1 + J].toDouble(), 1) << J;
        EXPECT_EQ(pp[1 + J].toDouble(), J == 1 ? 1 : 0) << J;
    }
    EXPECT_FALSE(c.at(0).toObject().contains("params")) << "one of the first three kinds has none";
    // The bundle's three rays, then the point source's five, then the beam's 4 × 7, in the
    // scheme's order.
    const QJsonArray rays = json["rays"].toArray();
    ASSERT_EQ(rays.size(), 3 + 5 + 28);
    for (int i = 0; i < rays.size(); ++i) {
        const QJsonValue source = rays.at(i).toObject()["source"];
        if (i < 3)
            EXPECT_TRUE(source.isNull()) << i;
        else
            EXPECT_EQ(source.toInt(), i < 8 ? n - 3 : n - 1) << i;
    }
}

// The image of each object, in the convention asked for: the measured values beside the
// formula's, the same distances with the object's sign turned in the Cartesian one.
TEST_F(TraceToolTest, ImageOfEachObject) {
    TLumoApp root(nullptr);
    root.Insert(std::make_unique<TLens>(&root, TLens::DefaultRecord(), PCoord{400, 200, 0}));
    PObject arrow{40, 3, 5, {}};
    arrow.Colors[1] = 1;
    root.Insert(std::make_unique<TObjectSource>(&root, arrow, PCoord{100, 200, 0}));
    // Behind the lens, looking away from it: no optics ahead.
    root.Insert(std::make_unique<TObjectSource>(&root, arrow, PCoord{700, 200, 0}));
    ASSERT_TRUE(SaveScene(root, Path("object.lum")));
    QJsonArray byConvention[2];
    for (int k = 0; k < 2; ++k) {
        QStringList args{dir_->filePath("object.lum"), "--image"};
        if (k == 1)
            args << "--convention"
                 << "cartesian";
        const ToolRun r = RunTool(args);
        ASSERT_EQ(r.code, 0) << r.Err();
        byConvention[k] = QJsonDocument::fromJson(r.out).array();
        ASSERT_EQ(byConvention[k].size(), 2);
    }
    // Read back in the reverse order: the lens, the object before it, the one behind it.
    const QJsonObject school = byConvention[0].at(0).toObject();
    const QJsonObject cartesian = byConvention[1].at(0).toObject();
    EXPECT_EQ(school["object"].toInt(), 1);
    EXPECT_EQ(school["convention"].toString(), "school");
    EXPECT_EQ(cartesian["convention"].toString(), "cartesian");
    EXPECT_EQ(school["status"].toString(), "image");
    EXPECT_TRUE(school["real"].toBool());
    EXPECT_FALSE(school["upright"].toBool());
    const double d = school["object_distance"].toDouble(), f = school["image_distance"].toDouble();
    const double F = school["focal_length"].toDouble();
    EXPECT_GT(d, F);
    EXPECT_NEAR(1 / F, 1 / d + 1 / f, 1e-12);
    EXPECT_NEAR(school["magnification"].toDouble(), -f / d, 1e-9);
    const QJsonObject predicted = school["predicted"].toObject();
    EXPECT_NEAR(predicted["image_distance"].toDouble(), f, 1e-6 * f);
    EXPECT_EQ(cartesian["object_distance"].toDouble(), -d);
    EXPECT_EQ(cartesian["image_distance"].toDouble(), f);
    EXPECT_EQ(school["tip"].toArray().size(), 2);
    EXPECT_GT(school["tip"].toArray().at(1).toDouble(), 200) << "inverted: below the axis";
    const QJsonObject none = byConvention[0].at(1).toObject();
    EXPECT_EQ(none["object"].toInt(), 2);
    EXPECT_EQ(none["status"].toString(), "no_optics");
    EXPECT_TRUE(none["image_distance"].isNull());
    EXPECT_TRUE(none["tip"].isNull());
}

TEST_F(TraceToolTest, HitsOnlyWhenAskedFor) {
    EXPECT_FALSE(OneRay(100, 180, 10).contains("hits"));
    const ToolRun r =
        RunTool({Scene(), "--count", "0", "--x", "100", "--y", "180", "--angle", "10", "--hits"});
    ASSERT_EQ(r.code, 0) << r.Err();
    const QJsonObject ray = r.Json()["rays"].toArray().at(0).toObject();
    const QJsonArray points = ray["points"].toArray();
    const QJsonArray hits = ray["hits"].toArray();
    ASSERT_EQ(hits.size(), 2);
    ASSERT_EQ(points.size(), 4);
    for (qsizetype k = 0; k < hits.size(); ++k) {
        const QJsonObject h = hits.at(k).toObject();
        EXPECT_EQ(h.keys(), (QStringList{"component", "event", "incidence", "n1", "n2", "out",
                                         "point", "surface"}));
        EXPECT_EQ(h["event"].toString(), "refracted");
        EXPECT_EQ(h["component"].toInt(), 0) << "the lens, first in the scene";
        EXPECT_EQ(h["point"].toArray(), points.at(k + 1).toArray());
        // Snell's law from the written angles and indices.
        const double n1 = h["n1"].toDouble(), n2 = h["n2"].toDouble();
        const double in = h["incidence"].toDouble() * M_PI / 180;
        const double out = h["out"].toDouble() * M_PI / 180;
        EXPECT_GT(in, 0);
        EXPECT_NEAR(n1 * std::sin(in), n2 * std::sin(out), 1e-12);
    }
    const QJsonObject first = hits.at(0).toObject(), second = hits.at(1).toObject();
    EXPECT_EQ(first["n1"].toDouble(), 1);
    EXPECT_EQ(first["n2"].toDouble(), second["n1"].toDouble());
    EXPECT_EQ(second["n2"].toDouble(), 1);
    EXPECT_NE(first["surface"].toInt(), second["surface"].toInt());

    // A mirror: angle out equal to the angle in; an absorbing side: no angle out.
    const ToolRun stopped =
        RunTool({Scene(), "--count", "0", "--x", "650", "--y", "300", "--angle", "90", "--hits"});
    const QJsonObject end =
        stopped.Json()["rays"].toArray().at(0).toObject()["hits"].toArray().at(0).toObject();
    EXPECT_EQ(end["event"].toString(), "absorbed");
    EXPECT_TRUE(end["out"].isNull());
    EXPECT_EQ(end["component"].toInt(), 1);
    const ToolRun trapped =
        RunTool({Scene(), "--count", "0", "--x", "1000", "--y", "575", "--angle", "30", "--hits"});
    const QJsonArray bounces = trapped.Json()["rays"].toArray().at(0).toObject()["hits"].toArray();
    ASSERT_EQ(bounces.size(), 200);
    for (const QJsonValue& v : bounces) {
        const QJsonObject b = v.toObject();
        EXPECT_EQ(b["event"].toString(), "reflected");
        EXPECT_NEAR(b["incidence"].toDouble(), b["out"].toDouble(), 1e-12);
    }
}

// ---- failures ----

TEST_F(TraceToolTest, SceneThatStoppedEarlyIsTracedWithAMessage) {
    TLumoApp root(nullptr);
    root.Insert(
        std::make_unique<TLens>(&root, PLensBuf{200, -150, 70, 200, 2, 1, 1}, PCoord{300, 150, 0}));
    ASSERT_TRUE(SaveScene(root, Path("broken.lum")));
    QFile f(dir_->filePath("broken.lum"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("ELEMENT\r\n2\r\nname\r\n2\r\nnot a number\r\n");
    f.close();
    const ToolRun r = RunTool({dir_->filePath("broken.lum")});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.Err().find("Ошибка при чтении файла"), std::string::npos) << r.Err();
    EXPECT_NE(r.Err().find("строка 19"), std::string::npos) << r.Err();
    // The damaged record never enters the scene; the lens before it is traced.
    EXPECT_EQ(r.Json()["components"].toArray().size(), 1);
}

struct FailCase {
    const char* name;
    QStringList args;  // "%d" stands for the test folder
    int code;
    const char* message;
};

void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class ToolFailureTest : public TraceToolTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(ToolFailureTest, MessageOnStandardErrorAndExitCode) {
    QStringList args;
    for (QString a : GetParam().args) args << a.replace("%d", dir_->path());
    const ToolRun r = RunTool(args);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.code, GetParam().code);
    EXPECT_NE(r.Err().find(GetParam().message), std::string::npos) << r.Err();
    EXPECT_TRUE(r.out.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ToolFailureTest,
    ::testing::Values(
        FailCase{"NoArguments", {}, kExitUsage, "не указан файл схемы"},
        FailCase{"BadNumber", {"%d/scene.lum", "--x", "1,5"}, kExitUsage, "--x"},
        FailCase{"NegativeCount", {"%d/scene.lum", "--count", "-3"}, kExitUsage, "--count"},
        FailCase{"UnknownOption", {"%d/scene.lum", "--fast"}, kExitUsage, "--fast"},
        FailCase{"MissingScene", {"%d/none.lum"}, kExitFile, "Ошибка при открытии файла"},
        FailCase{"SceneIsAFolder", {"%d"}, kExitFile, "Ошибка при открытии файла"},
        FailCase{"MissingRayFile",
                 {"%d/scene.lum", "--rays", "%d/none.RAY"},
                 kExitFile,
                 "Ошибка при Работе с  файлом "},
        FailCase{"ShortRayFile",
                 {"%d/scene.lum", "--rays", "%d/short.RAY"},
                 kExitFile,
                 "Ошибка при Работе с  файлом "},
        FailCase{"RayFileAsTheScene", {"%d/bundle.RAY"}, kExitUsage, "не файл схемы"},
        FailCase{"EmptyFileAsTheScene", {"%d/empty.lum"}, kExitUsage, "не файл схемы"},
        FailCase{"PictureAsTheScene",
                 {"%d/binary.bin", "--png", "%d/p.png"},
                 kExitUsage,
                 "не файл схемы"},
        FailCase{"NumberLineLongerThanAnyNumber",
                 {"%d/long_number.lum"},
                 kExitFile,
                 "Ошибка при чтении файла"},
        FailCase{"SceneCutShort",
                 {"%d/cut.lum"},
                 kExitFile,
                 "Файл обрезан: его последняя строка не окончена"},
        FailCase{"TwoResultsOnStandardOutput",
                 {"%d/scene.lum", "--png", "-", "--json", "-"},
                 kExitUsage,
                 "стандартный вывод назван и для --json, и для --png"},
        FailCase{"FocusAndPictureOnStandardOutput",
                 {"%d/scene.lum", "--focus", "--svg", "-"},
                 kExitUsage,
                 "стандартный вывод"},
        FailCase{"LinkToAnotherOutputNotMadeYet",
                 {"%d/scene.lum", "--json", "%d/new.json", "--png", "%d/dangling"},
                 kExitUsage,
                 "--png называет тот же файл, что и --json"},
        FailCase{"PictureInMissingFolder",
                 {"%d/scene.lum", "--png", "%d/no/such/x.png"},
                 kExitFile,
                 "x.png"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TraceToolHelpTest, VersionFromTheProject) {
    const ToolRun r = RunTool({"--version"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.toStdString(), "lumo-trace " LUMO_VERSION "\n");
    EXPECT_TRUE(r.err.isEmpty());
}

TEST(TraceToolHelpTest, HelpGoesToStandardOutput) {
    const ToolRun r = RunTool({"--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.startsWith("Использование: lumo-trace"));
    EXPECT_TRUE(r.err.isEmpty());
}

TEST_F(TraceToolTest, AnEmptySchemeSavedByTheWindowIsTraced) {
    const ToolRun r = RunTool({QString::fromStdString(Path("no_components.lum"))});
    EXPECT_EQ(r.code, kExitOk) << r.Err();
    EXPECT_TRUE(r.Json().contains("rays"));
}

// The help and the messages in the locale's language; the help names every option, the
// limits of --size, standard output and the exit codes.
TEST(TraceToolHelpTest, TheLocaleChoosesTheLanguage) {
    struct Case {
        const char* locale;
        const char* help;
        const char* exits;
        const char* noScene;
    };
    const Case cases[] = {
        {"C.UTF-8", "Использование: lumo-trace", "Коды завершения", "не указан файл схемы"},
        {"ru_RU.UTF-8", "Использование: lumo-trace", "Коды завершения", "не указан файл схемы"},
        {"en_US.UTF-8", "Usage: lumo-trace", "Exit codes", "no scene file given"},
        {"de_DE.UTF-8", "Usage: lumo-trace", "Exit codes", "no scene file given"},
    };
    const char* const options[] = {"--rays",    "-x",        "-y",           "--angle",   "--count",
                                   "--step-x",  "--step-y",  "--step-angle", "--colors",  "--json",
                                   "--png",     "--svg",     "--size",       "--focus",   "--hits",
                                   "--stats",   "--threads", "--help",       "--version", "16384",
                                   "100000000", "\"-\""};
    for (const Case& c : cases) {
        RunSetup setup;
        setup.locale = QString::fromLatin1(c.locale);
        const ToolRun help = RunTool({"--help"}, setup);
        EXPECT_EQ(help.code, kExitOk) << c.locale;
        const QString text = QString::fromUtf8(help.out);
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.help))) << c.locale << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.exits))) << c.locale;
        for (const char* option : options)
            EXPECT_TRUE(text.contains(QString::fromLatin1(option))) << c.locale << " " << option;
        const ToolRun bad = RunTool({"--count", "3"}, setup);
        EXPECT_EQ(bad.code, kExitUsage);
        EXPECT_NE(bad.Err().find(c.noScene), std::string::npos) << c.locale << bad.Err();
    }
}

TEST(TraceToolHelpTest, HelpAndVersionWhereverTheyStand) {
    EXPECT_TRUE(ParseOptions({"a.lum", "--x", "3", "--help"}).options.help);
    EXPECT_TRUE(ParseOptions({"--speed", "-h"}).options.help);
    EXPECT_TRUE(ParseOptions({"a.lum", "--version"}).options.version);
    EXPECT_FALSE(ParseOptions({"a.lum", "--hits"}).options.version);
}

}  // namespace
