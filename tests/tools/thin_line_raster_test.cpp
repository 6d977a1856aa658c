// SPDX-License-Identifier: GPL-3.0-or-later
// Thin lines painted together on several threads give the image of painting them one by one,
// whatever the threads, the slopes and the crowding; the surface keeps the order of thin lines
// and every other primitive.

#include "render/thin_line_raster.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "render/painter_surface.h"

namespace {

constexpr int kWidth = 331, kHeight = 217;

// The one-by-one painting of a line as the surface has always set it: from the first end's
// pixel to the second's, one pixel for every step along the longer axis.
void PaintAlone(QImage& image, const ThinLine& l) {
    const long w = image.width(), h = image.height();
    const auto pixel = [](double v, long last) {
        return std::min(static_cast<long>(v + 0.5), last);
    };
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    if (std::fabs(dx) >= std::fabs(dy)) {
        const long a = pixel(l.x1, w - 1), b = pixel(l.x2, w - 1), step = a <= b ? 1 : -1;
        const double slope = dx == 0 ? 0 : dy / dx;
        for (long x = a;; x += step) {
            const long y =
                pixel(std::max(l.y1 + (static_cast<double>(x) - l.x1) * slope, -0.5), h - 1);
            reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)))[x] = l.color;
            if (x == b) break;
        }
    } else {
        const long a = pixel(l.y1, h - 1), b = pixel(l.y2, h - 1), step = a <= b ? 1 : -1;
        const double slope = dx / dy;
        for (long y = a;; y += step) {
            const long x =
                pixel(std::max(l.x1 + (static_cast<double>(y) - l.y1) * slope, -0.5), w - 1);
            reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)))[x] = l.color;
            if (y == b) break;
        }
    }
}

// Kinds of line sets a scene gives: a bundle crowding a few rows, every slope across the
// image, steep lines and single pixels, lines running along the image's edges, and a bundle's
// rays rounded to pixels: few different lines, each drawn again and again in other colours,
// now and then from the other end.
enum class Lines { Bundle, AnySlope, SteepAndDots, Edges, Repeated };

struct RasterCase {
    const char* name;
    Lines lines;
    int count;
    int threads;
};

void PrintTo(const RasterCase& c, std::ostream* os) { *os << c.name; }

std::uint32_t Colour(std::mt19937_64& rng) {
    return 0xFF000000u | static_cast<std::uint32_t>(rng() & 0xFFFFFF);
}

std::vector<ThinLine> MakeLines(Lines kind, int count) {
    std::mt19937_64 rng(20261223 + static_cast<int>(kind));
    std::uniform_real_distribution<double> anyX(-0.5, kWidth - 0.5), anyY(-0.5, kHeight - 0.5);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<ThinLine> out;
    for (int i = 0; i < count; ++i) {
        ThinLine l{};
        switch (kind) {
            case Lines::Bundle: {
                // Nearly level rays over thirty rows, on whole pixels as the window hands them.
                const double y = std::round(90 + 30 * unit(rng));
                const double x = std::round(anyX(rng));
                l = {x, y, std::min(x + std::round(80 * unit(rng)), kWidth - 1.0),
                     std::round(y + 6 * (unit(rng) - 0.5)), 0};
                break;
            }
            case Lines::AnySlope:
                l = {anyX(rng), anyY(rng), anyX(rng), anyY(rng), 0};
                break;
            case Lines::SteepAndDots: {
                const double x = anyX(rng), y = anyY(rng);
                l = i % 3 == 0
                        ? ThinLine{x, y, x, y, 0}
                        : ThinLine{x, y, std::clamp(x + 3 * (unit(rng) - 0.5), -0.5, kWidth - 0.5),
                                   anyY(rng), 0};
                break;
            }
            case Lines::Edges: {
                const double e[] = {-0.5, 0, kWidth - 1.0, kWidth - 0.5};
                const double f[] = {-0.5, 0, kHeight - 1.0, kHeight - 0.5};
                l = i % 2 ? ThinLine{e[rng() % 4], anyY(rng), e[rng() % 4], anyY(rng), 0}
                          : ThinLine{anyX(rng), f[rng() % 4], anyX(rng), f[rng() % 4], 0};
                break;
            }
            case Lines::Repeated: {
                std::mt19937_64 pick(static_cast<std::uint64_t>(rng() % 40));
                std::uniform_real_distribution<double> x(-0.5, kWidth - 0.5),
                    y(-0.5, kHeight - 0.5);
                l = {std::round(x(pick)), std::round(y(pick)), std::round(x(pick)),
                     std::round(y(pick)), 0};
                if (rng() % 5 == 0) l = {l.x2, l.y2, l.x1, l.y1, 0};
                break;
            }
        }
        l.color = Colour(rng);
        out.push_back(l);
    }
    return out;
}

class ThinLineRasterTest : public ::testing::TestWithParam<RasterCase> {};

TEST_P(ThinLineRasterTest, TogetherIsOneByOne) {
    const RasterCase& c = GetParam();
    const std::vector<ThinLine> lines = MakeLines(c.lines, c.count);
    QImage alone(kWidth, kHeight, QImage::Format_RGB32);
    alone.fill(Qt::white);
    QImage together = alone.copy();
    for (const ThinLine& l : lines) PaintAlone(alone, l);
    ThinLineRaster raster(c.threads);
    const RasterImage target{together.bits(), together.bytesPerLine(), kWidth, kHeight};
    // Three runs on the same raster: the second started while the first may still be painting,
    // the threads staying for the next.
    const std::size_t third = lines.size() / 3;
    raster.Start(target, lines.data(), third);
    raster.Start(target, lines.data() + third, third);
    raster.Wait();
    raster.Paint(target, lines.data() + 2 * third, lines.size() - 2 * third);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) differing += alone.pixel(x, y) != together.pixel(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_NE(alone, QImage(kWidth, kHeight, QImage::Format_RGB32)) << "nothing was painted";
}

INSTANTIATE_TEST_SUITE_P(
    Sets, ThinLineRasterTest,
    ::testing::Values(RasterCase{"BundleOneThread", Lines::Bundle, 6000, 1},
                      RasterCase{"BundleThreeThreads", Lines::Bundle, 6000, 3},
                      RasterCase{"BundleEightThreads", Lines::Bundle, 6000, 8},
                      RasterCase{"AnySlopeTwoThreads", Lines::AnySlope, 3000, 2},
                      RasterCase{"AnySlopeEightThreads", Lines::AnySlope, 3000, 8},
                      RasterCase{"SteepAndDotsFiveThreads", Lines::SteepAndDots, 4000, 5},
                      RasterCase{"EdgesFourThreads", Lines::Edges, 3000, 4},
                      RasterCase{"FewLinesFourThreads", Lines::AnySlope, 40, 4},
                      RasterCase{"RepeatedOneThread", Lines::Repeated, 5000, 1},
                      RasterCase{"RepeatedFourThreads", Lines::Repeated, 5000, 4},
                      RasterCase{"RepeatedFewLines", Lines::Repeated, 300, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Thin rays between wide lines and arcs on the surface: each kind lands over the other in the
// order drawn, as when every line is painted before the next primitive comes.
TEST(PainterSurfaceLinesTest, OrderAcrossKindsIsKept) {
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<int> x(-40, kWidth + 40), y(-40, kHeight + 40), colour(1, 7);
    struct Draw {
        bool arc;
        int x1, y1, x2, y2;
        ColorType color;
        ThikType width;
    };
    std::vector<Draw> draws;
    for (int i = 0; i < 20000; ++i) {
        const bool other = i % 997 == 0;
        draws.push_back({other && i % 2 == 0, x(rng), y(rng), x(rng), y(rng),
                         static_cast<ColorType>(colour(rng)), other ? ThikType(3) : ThikType(1)});
    }
    const auto paint = [&](QImage& image, bool finishEach) {
        image.fill(Qt::white);
        PainterSurface surface(&image);
        surface.H_GetDC();
        for (const Draw& d : draws) {
            if (d.arc)
                surface.LumoCircle(d.x1, d.y1, d.x1 + 60, d.y1 + 60, 0, 0, 0, 0, d.color, 0,
                                   d.width);
            else
                surface.LumoLine(d.x1, d.y1, d.x2, d.y2, d.color, 0, d.width);
            if (finishEach) surface.FinishLines();
        }
        surface.H_ReleaseDC();
        return surface.TakeDirty();
    };
    QImage alone(kWidth, kHeight, QImage::Format_RGB32), together = alone;
    paint(alone, true);
    paint(together, false);
    EXPECT_TRUE(alone == together);
}

TEST(PainterSurfaceLinesTest, DirtyAreaCoversTheLinesPaintedTogether) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    PainterSurface surface(&image);
    surface.H_GetDC();
    // More than one run: the first is painted while the rest are gathered.
    for (int i = 0; i < 40000; ++i) surface.LumoLine(20 + i % 50, 30, 120, 40 + i % 60, 1, 0, 1);
    const QRect dirty = surface.TakeDirty();
    EXPECT_TRUE(dirty.contains(QRect(20, 30, 101, 70)))
        << dirty.x() << "," << dirty.y() << " " << dirty.width() << "x" << dirty.height();
    EXPECT_TRUE(image.rect().contains(dirty));
    EXPECT_EQ(image.pixel(120, 99) & 0xFFFFFF, 0xFF0000u);
    surface.H_ReleaseDC();
}

}  // namespace
