// SPDX-License-Identifier: GPL-3.0-or-later
// The QPainter drawing surface: pens, far lines, the platform's arc rule, the dirty area.

#include "render/painter_surface.h"

#include <gtest/gtest.h>

#include <QImage>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr ColorType kRed = 1;  // 255, 0, 0
const QRgb kRedRgb = qRgb(255, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

class PainterSurfaceTest : public ::testing::Test {
protected:
    PainterSurfaceTest() : image(200, 200, QImage::Format_RGB32), surface(&image) {
        image.fill(kWhite);
    }

    QRgb At(int x, int y) const { return image.pixel(x, y) & 0xFFFFFF; }
    bool Red(int x, int y) const { return At(x, y) == (kRedRgb & 0xFFFFFF); }
    // Some pixel within one of (x, y) is red.
    bool RedNear(int x, int y) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (Red(x + dx, y + dy)) return true;
        return false;
    }
    int CountNotWhite() const {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += At(x, y) != (kWhite & 0xFFFFFF);
        return n;
    }

    QImage image;
    PainterSurface surface;
};

TEST_F(PainterSurfaceTest, ThinLineHasExactlyItsColourAndNoNeighbours) {
    surface.LumoLine(10, 20, 50, 20, kRed, 0, 1);
    for (int x = 11; x < 50; ++x) EXPECT_TRUE(Red(x, 20)) << x;
    EXPECT_EQ(At(30, 19), kWhite & 0xFFFFFF);
    EXPECT_EQ(At(30, 21), kWhite & 0xFFFFFF);
    EXPECT_EQ(surface.BufForDC, 0);
}

TEST_F(PainterSurfaceTest, ElementPenIsBlackAndTwoPixelsWide) {
    surface.LumoLine(100, 10, 100, 150, col_Elem, 0, thik_Elem);
    int black = 0;
    for (int x = 97; x <= 103; ++x) black += At(x, 80) == 0;
    EXPECT_EQ(black, 2);
}

struct FarLine {
    const char* name;
    HReal x1, y1, x2, y2;
    // Pixels that must be red.
    std::vector<std::pair<int, int>> on;
};

void PrintTo(const FarLine& c, std::ostream* os) { *os << c.name; }

class FarLineTest : public PainterSurfaceTest, public ::testing::WithParamInterface<FarLine> {};

TEST_P(FarLineTest, FarEndPointsDrawTheLineThroughTheImage) {
    const FarLine& c = GetParam();
    surface.LumoLine(c.x1, c.y1, c.x2, c.y2, kRed, 0, 1);
    for (auto [x, y] : c.on) EXPECT_TRUE(Red(x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FarLineTest,
    ::testing::Values(
        FarLine{"Row", -1e12L, 100, 1e12L, 100, {{0, 100}, {1, 100}, {100, 100}, {199, 100}}},
        FarLine{"Column", 50, 1e12L, 50, -1e12L, {{50, 0}, {50, 77}, {50, 199}}},
        FarLine{"Diagonal", -1e12L, -1e12L, 1e12L, 1e12L, {{0, 0}, {60, 60}, {199, 199}}},
        FarLine{"OneEndFar", 20, 30, 20 + 1e300L, 30, {{21, 30}, {120, 30}, {199, 30}}},
        FarLine{"BeyondSixteenBits", 10, 40000, 10, -40000, {{10, 0}, {10, 199}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PainterSurfaceTest, LineOutsideTheImageDrawsNothing) {
    surface.LumoLine(-1e12L, -5e11L, 1e12L, -5e11L, kRed, 0, 1);
    surface.LumoLine(-1e300L, 300, -1e299L, 300, kRed, 0, 1);
    surface.LumoLine(500, 500, 600, 700, kRed, 0, 1);
    EXPECT_EQ(CountNotWhite(), 0);
    EXPECT_TRUE(surface.TakeDirty().isEmpty());
}

TEST(ClipSegmentTest, FarEndsOnARowCutToTheWholeWidth) {
    HReal x1 = 9.53674316406249999968e301L, y1 = 298, x2 = -1e15L, y2 = 298;
    ASSERT_TRUE(ClipSegment(x1, y1, x2, y2, -16, -16, 599, 611));
    EXPECT_EQ(x1, 599);
    EXPECT_EQ(x2, -16);
    EXPECT_EQ(y1, 298);
    EXPECT_EQ(y2, 298);
}

TEST(ClipSegmentTest, CutsToTheRectangleOnTheSameLine) {
    HReal x1 = -1e12L, y1 = -1e12L + 5, x2 = 1e12L, y2 = 1e12L + 5;
    ASSERT_TRUE(ClipSegment(x1, y1, x2, y2, 0, 0, 100, 100));
    EXPECT_NEAR(static_cast<double>(x1), 0, 1e-6);
    EXPECT_NEAR(static_cast<double>(y1), 5, 1e-6);
    EXPECT_NEAR(static_cast<double>(x2), 95, 1e-6);
    EXPECT_NEAR(static_cast<double>(y2), 100, 1e-6);
    HReal a = 10, b = 10, c = 20, d = 20;
    ASSERT_TRUE(ClipSegment(a, b, c, d, 0, 0, 100, 100));
    EXPECT_EQ(a, 10);
    EXPECT_EQ(d, 20);
    HReal p = 200, q = 0, r = 300, s = 50;
    EXPECT_FALSE(ClipSegment(p, q, r, s, 0, 0, 100, 100));
}

// Segments with an end so far away that the cut point, worked out from it, carries a rounding
// error larger than the rectangle: the cut ends must still lie on the rectangle.
struct FarSegmentCase {
    const char* name;
    HReal x1, y1, x2, y2;
};

class ClipFarSegmentTest : public ::testing::TestWithParam<FarSegmentCase> {};

TEST_P(ClipFarSegmentTest, CutEndsLieOnTheRectangle) {
    const FarSegmentCase& c = GetParam();
    HReal x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    ASSERT_TRUE(ClipSegment(x1, y1, x2, y2, -16, -16, 599, 611));
    for (HReal x : {x1, x2}) {
        EXPECT_GE(x, -16);
        EXPECT_LE(x, 599);
    }
    for (HReal y : {y1, y2}) {
        EXPECT_GE(y, -16);
        EXPECT_LE(y, 611);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Far, ClipFarSegmentTest,
    ::testing::Values(
        FarSegmentCase{"plate_corner_at_1e308", 1.4142135623730950488e308L, -2797.1L, 137, 101},
        FarSegmentCase{"both_ends_beyond_1e4000", -1e4000L, -1e4000L + 3, 1e4000L, 1e4000L},
        FarSegmentCase{"steep_through_the_middle", 100, -1e4900L, 101, 1e4900L},
        FarSegmentCase{"near_end_inside", 300, 300, -3e4000L, 7e3999L},
        FarSegmentCase{"far_and_farther_on_a_row", 9.53674316406249999968e301L, 298, -1e15L, 298},
        FarSegmentCase{"far_and_farther_on_a_slant", -1e15L, -2e15L + 7, 4e300L, 8e300L}),
    [](const ::testing::TestParamInfo<FarSegmentCase>& info) { return info.param.name; });

// The box (50, 50)-(150, 150) with start and end points on rays from its centre (100, 100).
struct ArcCase {
    const char* name;
    HReal x3, y3, x4, y4;
    bool right, top, left, bottom;  // which extreme points of the circle are drawn
};

void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }

class ArcTest : public PainterSurfaceTest, public ::testing::WithParamInterface<ArcCase> {};

TEST_P(ArcTest, CounterClockwiseOnTheScreenFromStartToEnd) {
    const ArcCase& c = GetParam();
    surface.LumoCircle(50, 50, 150, 150, c.x3, c.y3, c.x4, c.y4, kRed, 0, 1);
    EXPECT_EQ(RedNear(150, 100), c.right);
    EXPECT_EQ(RedNear(100, 50), c.top);
    EXPECT_EQ(RedNear(50, 100), c.left);
    EXPECT_EQ(RedNear(100, 150), c.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Arcs, ArcTest,
    ::testing::Values(
        // Angles -30 to 30 of the scene root: the arc bulges to the right.
        ArcCase{"BulgesRight", 143, 125, 143, 75, true, false, false, false},
        ArcCase{"ReversedBulgesLeft", 143, 75, 143, 125, false, true, true, true},
        // From the bottom counter-clockwise on the screen: through the right to the top.
        ArcCase{"BottomToTop", 100, 160, 100, 20, true, true, false, true},
        ArcCase{"TopToBottom", 100, 20, 100, 160, false, true, true, true},
        ArcCase{"RightToTop", 190, 100, 100, 0, true, true, false, false},
        ArcCase{"SameRayWholeCircle", 143, 125, 186, 150, true, true, true, true},
        ArcCase{"EqualPointsWholeCircle", 143, 75, 143, 75, true, true, true, true},
        ArcCase{"StartAtCentreWholeCircle", 100, 100, 143, 75, true, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PainterSurfaceTest, ArcEndsWhereTheRaysMeetTheCircle) {
    surface.LumoCircle(50, 50, 150, 150, 143, 125, 143, 75, kRed, 0, 1);
    // cos 30°·50 = 43.3: the ends lie near (143, 125) and (143, 75), nothing beyond them.
    EXPECT_TRUE(RedNear(143, 125));
    EXPECT_TRUE(RedNear(143, 75));
    EXPECT_FALSE(RedNear(136, 136));
    EXPECT_FALSE(RedNear(136, 64));
}

TEST_F(PainterSurfaceTest, HugeCircleShowsItsVisiblePartOnly) {
    // Radius 1e12 with its top at y = 120: across the image it is the row 120.
    const HReal R = 1e12L, cx = 100, cy = 120 + R;
    surface.LumoCircle(cx - R, cy - R, cx + R, cy + R, cx, cy - R, cx, cy - R, kRed, 0, 1);
    for (int x : {0, 50, 100, 150, 199}) EXPECT_TRUE(RedNear(x, 120)) << x;
    EXPECT_FALSE(RedNear(100, 60));
    EXPECT_FALSE(RedNear(100, 180));
}

TEST_F(PainterSurfaceTest, HugeArcKeepsItsAngularRange) {
    // The same circle, only the part right of its top (counter-clockwise from the right end
    // to the top): the left half of the image stays empty.
    const HReal R = 1e9L, cx = 100, cy = 120 + R;
    surface.LumoCircle(cx - R, cy - R, cx + R, cy + R, cx + R, cy, cx, cy - R, kRed, 0, 1);
    EXPECT_TRUE(RedNear(150, 120));
    EXPECT_TRUE(RedNear(199, 120));
    EXPECT_FALSE(RedNear(50, 120));
}

TEST_F(PainterSurfaceTest, ArcsFarAwayOrDegenerateDrawNothing) {
    surface.LumoCircle(1e12L, 1e12L, 1e12L + 100, 1e12L + 100, 0, 0, 0, 0, kRed, 0, 1);
    surface.LumoCircle(-3e12L, -3e12L, -1e12L, -1e12L, 0, 0, 1, 0, kRed, 0, 1);
    surface.LumoCircle(50, 50, 50, 50, 60, 50, 40, 50, kRed, 0, 1);
    surface.LumoCircle(-1e4000L, -1e4000L, 1e4000L, 1e4000L, 0, 0, 1, 0, kRed, 0, 1);
    // A circle around the whole image does not cross it.
    surface.LumoCircle(-1e6L, -1e6L, 1e6L, 1e6L, 0, 0, 1, 0, kRed, 0, 1);
    EXPECT_EQ(CountNotWhite(), 0);
}

TEST_F(PainterSurfaceTest, PatternsLeaveGapsAndSolidDoesNot) {
    struct Row {
        StyleType style;
        int y;
    };
    const Row rows[] = {{0, 10}, {1, 20}, {2, 30}, {3, 40}, {4, 50}, {7, 60}};
    for (const Row& r : rows) surface.LumoLine(0, r.y, 199, r.y, kRed, r.style, 1);
    for (const Row& r : rows) {
        int red = 0;
        for (int x = 10; x < 190; ++x) red += Red(x, r.y);
        const bool solid = r.style == 0 || r.style > 4;
        if (solid)
            EXPECT_EQ(red, 180) << r.style;
        else
            EXPECT_TRUE(red > 40 && red < 160) << r.style << ": " << red;
    }
    // Dots: three on, three off.
    int changes = 0;
    for (int x = 10; x < 190; ++x) changes += Red(x, 30) != Red(x + 1, 30);
    EXPECT_NEAR(changes, 60, 2);
}

TEST_F(PainterSurfaceTest, DirtyAreaCoversWhatWasDrawnAndIsTakenOnce) {
    surface.LumoLine(10, 20, 50, 20, kRed, 0, 1);
    surface.LumoLine(60, 90, 60, 120, kRed, 0, 1);
    const QRect dirty = surface.TakeDirty();
    EXPECT_TRUE(dirty.contains(QPoint(10, 20)));
    EXPECT_TRUE(dirty.contains(QPoint(60, 120)));
    EXPECT_FALSE(dirty.contains(QPoint(150, 150)));
    EXPECT_TRUE(surface.TakeDirty().isEmpty());
    surface.LumoLine(-1e12L, 100, 1e12L, 100, kRed, 0, 1);
    const QRect row = surface.TakeDirty();
    EXPECT_TRUE(row.contains(QRect(0, 100, 200, 1)));
    EXPECT_TRUE(image.rect().contains(row));
}

// A surface that reports every area as it is drawn.
class WatchedSurface : public PainterSurface {
public:
    using PainterSurface::PainterSurface;
    std::vector<QRect> areas;

protected:
    void Drawn(const QRect& area) override { areas.push_back(area); }
};

TEST(PainterSurfaceHookTest, EveryPrimitiveIsReportedWithinTheDevice) {
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(kWhite);
    WatchedSurface surface(&image);
    surface.LumoLine(-1e12L, 50, 1e12L, 50, kRed, 0, 1);
    surface.LumoCircle(20, 20, 80, 80, 0, 0, 0, 0, kRed, 0, 1);
    surface.LumoLine(500, 500, 600, 600, kRed, 0, 1);
    ASSERT_EQ(surface.areas.size(), 2u);
    for (const QRect& a : surface.areas) EXPECT_TRUE(image.rect().contains(a));
    EXPECT_TRUE(surface.areas[1].contains(QRect(20, 20, 60, 60)));
}

TEST_F(PainterSurfaceTest, OneContextSharedInsideABracketAndDeviceSwitch) {
    surface.H_GetDC();
    surface.LumoLine(0, 5, 199, 5, kRed, 0, 1);
    EXPECT_EQ(surface.BufForDC, 1);
    QImage other(50, 50, QImage::Format_RGB32);
    other.fill(kWhite);
    surface.SetDevice(&other);
    surface.LumoLine(0, 7, 49, 7, kRed, 0, 1);
    surface.H_ReleaseDC();
    EXPECT_TRUE(Red(100, 5));
    EXPECT_FALSE(Red(20, 7));
    EXPECT_EQ(other.pixel(20, 7) & 0xFFFFFF, kRedRgb & 0xFFFFFF);
    surface.SetDevice(nullptr);
    surface.LumoLine(0, 9, 199, 9, kRed, 0, 1);  // no device: nothing, no failure
    EXPECT_EQ(surface.BufForDC, 0);
    EXPECT_FALSE(Red(100, 9));
}

TEST_F(PainterSurfaceTest, DeviceReplacedWhileTheContextIsHeld) {
    // As a window does on a resize during a drag: no device for a moment, then the new one.
    surface.H_GetDC();
    surface.SetDevice(nullptr);
    QImage bigger(300, 300, QImage::Format_RGB32);
    bigger.fill(kWhite);
    surface.SetDevice(&bigger);
    surface.LumoLine(0, 250, 299, 250, kRed, 0, 1);
    surface.LumoCircle(200, 200, 280, 280, 0, 0, 0, 0, kRed, 0, 1);
    surface.H_ReleaseDC();
    EXPECT_EQ(bigger.pixel(280, 250) & 0xFFFFFF, kRedRgb & 0xFFFFFF);
    EXPECT_EQ(bigger.pixel(240, 200) & 0xFFFFFF, kRedRgb & 0xFFFFFF);
}

TEST_F(PainterSurfaceTest, BackgroundAndPixelLine) {
    image.fill(qRgb(1, 2, 3));
    surface.FillBackground();
    EXPECT_EQ(CountNotWhite(), 0);
    surface.DrawPixelLine(QPen(QColor(0, 0, 255), 1), 5, -1e15L, 5, 1e15L);
    EXPECT_EQ(At(5, 100), qRgb(0, 0, 255) & 0xFFFFFF);
}

}  // namespace
