// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/thin_line_raster.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

#include "render/line_ends_set.h"

namespace {

// Fewer lines than this are painted on the calling thread: waking the others would cost more.
constexpr std::size_t kParallelFrom = 512;
// Threads that paint unless told otherwise.
constexpr int kDefaultThreads = 4;
// Bands for each thread: a thread done with its band takes the next one left.
constexpr int kBandsPerThread = 2;
// From this many lines on, those painted over by a later line of the same ends are left out:
// a bundle's rays, rounded to pixels, mostly repeat the lines of their neighbours.
constexpr std::size_t kSortOutFrom = 64;

// After the cutting every coordinate plus one half is at least 0, so truncation rounds.
long Pixel(double v, long last) { return std::min(static_cast<long>(v + 0.5), last); }

void Set(const RasterImage& image, long x, long y, std::uint32_t color) {
    reinterpret_cast<std::uint32_t*>(image.bits + y * image.stride)[x] = color;
}

// The row of a coordinate on the line, as the painting rounds it.
long RowOf(double v, long height) { return Pixel(std::max(v, -0.5), height - 1); }

// Lines nearer an axis than this are set in runs: a run is found with a few evaluations of
// the line, cheaper than one for each pixel once runs are four pixels long or more.
constexpr double kRunSlope = 0.25;

// Along the longer axis every whole step t from `from` to `to` gets one pixel, the other
// coordinate Pixel(max(b0 + (t - a0) · slope, -0.5), last). That is monotone in t, so a line
// nearer an axis than kRunSlope is cut into runs of one value, each found from the line and
// then checked with that very formula at its ends; `set(t, m, n)` takes n steps from t at m.
template <class Take>
void Steps(long from, long to, double a0, double b0, double slope, long last, Take set) {
    const auto minor = [&](long t) {
        return Pixel(std::max(b0 + (static_cast<double>(t) - a0) * slope, -0.5), last);
    };
    if (!(std::fabs(slope) < kRunSlope)) {
        // The same formula two steps at a time: the same operations in the same order on each
        // lane give the same bits. Steps are pixels of the image, well within an int.
        const __m128d origin = _mm_set1_pd(a0), start = _mm_set1_pd(b0);
        const __m128d rise = _mm_set1_pd(slope), least = _mm_set1_pd(-0.5), half = _mm_set1_pd(0.5);
        long t = from;
        for (; t + 1 <= to; t += 2) {
            const int i = static_cast<int>(t);
            const __m128d at = _mm_cvtepi32_pd(_mm_set_epi32(0, 0, i + 1, i));
            const __m128d v = _mm_add_pd(start, _mm_mul_pd(_mm_sub_pd(at, origin), rise));
            const __m128i m = _mm_cvttpd_epi32(_mm_add_pd(_mm_max_pd(v, least), half));
            set(t, std::min<long>(_mm_cvtsi128_si32(m), last), 1);
            set(t + 1, std::min<long>(_mm_cvtsi128_si32(_mm_shuffle_epi32(m, 1)), last), 1);
        }
        if (t <= to) set(t, minor(t), 1);
        return;
    }
    // The line's own guess of where it leaves a value needs no exact division: the checks
    // below decide.
    const double across = slope == 0 ? 0 : 1 / slope;
    long m = from <= to ? minor(from) : 0;
    for (long t = from; t <= to;) {
        long end = to;
        if (slope != 0) {
            // Where the line leaves the pixels of m, as the line has it.
            const double leaves = a0 + ((slope > 0 ? m + 0.5 : m - 0.5) - b0) * across;
            if (leaves < static_cast<double>(to))
                end = leaves > static_cast<double>(t) ? static_cast<long>(leaves) : t;
        }
        while (end > t && minor(end) != m) --end;
        long next = m;
        while (end < to && (next = minor(end + 1)) == m) ++end;
        set(t, m, end - t + 1);
        t = end + 1;
        m = next;
    }
}

}  // namespace

// Within one line no pixel is set twice, so the order of the steps does not matter: only the
// rows of the band are visited.
void PaintThinLine(const RasterImage& image, const ThinLine& line, int top, int bottom) {
    const long w = image.width, h = image.height;
    const double x1 = line.x1, y1 = line.y1, x2 = line.x2, y2 = line.y2;
    const double dx = x2 - x1, dy = y2 - y1;
    const std::uint32_t color = line.color;
    if (std::fabs(dx) >= std::fabs(dy)) {
        const long a = Pixel(x1, w - 1), b = Pixel(x2, w - 1);
        long from = std::min(a, b), to = std::max(a, b);
        const double slope = dx == 0 ? 0 : dy / dx;
        if (top > 0 || bottom < h) {
            if (slope == 0) {
                const long row = RowOf(y1, h);
                if (row < top || row >= bottom) return;
            } else {
                // The columns where the line crosses the band's edges, two pixels wider for
                // the rounding; an edge of the image bounds nothing.
                constexpr double kFar = std::numeric_limits<double>::infinity();
                const double upper = top > 0 ? top - 0.5 : -kFar;
                const double lower = bottom < h ? bottom - 0.5 : kFar;
                const double c1 = x1 + (upper - y1) / slope, c2 = x1 + (lower - y1) / slope;
                const double first = std::max(std::min(c1, c2) - 2, static_cast<double>(from));
                const double last = std::min(std::max(c1, c2) + 2, static_cast<double>(to));
                if (!(first <= last)) return;
                from = static_cast<long>(std::floor(first));
                to = static_cast<long>(std::ceil(last));
            }
        }
        Steps(from, to, x1, y1, slope, h - 1, [&](long x, long y, long n) {
            if (y < top || y >= bottom) return;
            auto* row = reinterpret_cast<std::uint32_t*>(image.bits + y * image.stride);
            std::fill(row + x, row + x + n, color);
        });
    } else {
        const long a = Pixel(y1, h - 1), b = Pixel(y2, h - 1);
        const long from = std::max<long>(std::min(a, b), top);
        const long to = std::min<long>(std::max(a, b), bottom - 1);
        Steps(from, to, y1, x1, dx / dy, w - 1, [&](long y, long x, long n) {
            for (long k = 0; k < n; ++k) Set(image, x, y + k, color);
        });
    }
}

namespace {

// The rows a line's pixels may lie in: half a pixel at most beyond its ends' coordinates (a
// step past an end along the longer axis moves the other by half a step or less), so from
// floor(min y) to floor(max y + 1); a hundredth more for the rounding.
bool CrossesRows(const ThinLine& l, int top, int bottom) {
    const double low = std::min(l.y1, l.y2), high = std::max(l.y1, l.y2);
    return std::floor(high + 1.01) >= top && std::floor(low - 0.01) < bottom;
}

}  // namespace

// The lines no later line of the same ends paints over.
class ThinLineRaster::LastOfEach {
public:
    // Of lines[0, count) those in rows [top, bottom) that no later line of the same ends
    // paints over, in their order.
    const std::vector<std::uint32_t>& Find(const ThinLine* lines, std::size_t count, int top,
                                           int bottom) {
        ends_.Start(count);
        kept_.clear();
        for (std::size_t i = count; i-- > 0;) {
            if (!CrossesRows(lines[i], top, bottom)) continue;
            if (ends_.Put(lines, static_cast<std::uint32_t>(i)))
                kept_.push_back(static_cast<std::uint32_t>(i));
        }
        std::reverse(kept_.begin(), kept_.end());
        return kept_;
    }

private:
    LineEndsSet ends_;
    std::vector<std::uint32_t> kept_;
};

void ThinLineRaster::PaintRows(const RasterImage& image, const ThinLine* lines, std::size_t count,
                               int top, int bottom, LastOfEach& last) {
    if (count < kSortOutFrom) {
        for (std::size_t i = 0; i < count; ++i)
            if (CrossesRows(lines[i], top, bottom)) PaintThinLine(image, lines[i], top, bottom);
        return;
    }
    for (const std::uint32_t i : last.Find(lines, count, top, bottom))
        PaintThinLine(image, lines[i], top, bottom);
}

ThinLineRaster::ThinLineRaster(int threads) : last_(std::make_unique<LastOfEach>()) {
    // A bundle is traced on every core while its lines are painted, and with the lines painted
    // over left out a few threads keep up with it.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    threads_ = threads > 0 ? threads : std::clamp((cores + 1) / 2, 1, kDefaultThreads);
}

ThinLineRaster::~ThinLineRaster() { Wait(); }

void ThinLineRaster::Paint(const RasterImage& image, const ThinLine* lines, std::size_t count) {
    Start(image, lines, count);
    Wait();
}

void ThinLineRaster::Start(const RasterImage& image, const ThinLine* lines, std::size_t count) {
    Start(image, std::vector<LineSpan>{{lines, count}});
}

void ThinLineRaster::Start(const RasterImage& image, const std::vector<LineSpan>& spans) {
    Wait();
    std::size_t count = 0;
    for (const LineSpan& s : spans) count += s.count;
    if (count == 0 || image.width <= 0 || image.height <= 0) return;
    if (threads_ < 2 || count < kParallelFrom || image.height < 2) {
        if (spans.size() == 1) {
            PaintRows(image, spans[0].lines, count, 0, image.height, *last_);
            return;
        }
        lines_.clear();
        for (const LineSpan& s : spans) lines_.insert(lines_.end(), s.lines, s.lines + s.count);
        PaintRows(image, lines_.data(), count, 0, image.height, *last_);
        return;
    }
    image_ = image;
    spans_ = spans;
    count_ = count;
    bands_ = static_cast<std::size_t>(std::min(threads_ * kBandsPerThread, image.height));
    planned_.store(false, std::memory_order_relaxed);
    job_.Start(static_cast<std::int64_t>(bands_) + 1, 1, threads_ - 1,
               [this](std::int64_t item, std::int64_t, int) { Serve(item); });
}

void ThinLineRaster::Wait() {
    // The caller paints what no other thread has taken yet, rather than wait for threads the
    // machine has not run for a while.
    job_.Join();
}

void ThinLineRaster::Serve(std::int64_t item) {
    // Items are taken in order, so the plan is being made by the time a band is taken.
    if (item == 0) {
        Plan();
        planned_.store(true, std::memory_order_release);
        planned_.notify_all();
        return;
    }
    planned_.wait(false, std::memory_order_acquire);
    const auto band = static_cast<std::size_t>(item);
    const int top = bandTops_[band - 1], bottom = bandTops_[band];
    for (const std::uint32_t i : *kept_)
        if (CrossesRows(lines_[i], top, bottom)) PaintThinLine(image_, lines_[i], top, bottom);
}

void ThinLineRaster::Plan() {
    // The lines in one piece, gathered here rather than by the caller, who goes on meanwhile.
    lines_.resize(count_);
    std::size_t at = 0;
    for (const LineSpan& s : spans_) {
        std::copy(s.lines, s.lines + s.count, lines_.begin() + static_cast<std::ptrdiff_t>(at));
        at += s.count;
    }
    kept_ = &last_->Find(lines_.data(), count_, 0, image_.height);
    double low = 0, high = 0;
    for (std::size_t n = 0; n < kept_->size(); ++n) {
        const ThinLine& l = lines_[(*kept_)[n]];
        if (n == 0) low = high = l.y1;
        low = std::min({low, l.y1, l.y2});
        high = std::max({high, l.y1, l.y2});
    }
    const int h = image_.height;
    const int first = std::clamp(static_cast<int>(std::floor(low - 0.01)), 0, h - 1);
    const int rows =
        std::clamp(static_cast<int>(std::floor(high + 1.01)), first, h - 1) - first + 1;
    bandTops_.resize(bands_ + 1);
    for (std::size_t k = 0; k <= bands_; ++k)
        bandTops_[k] = k == 0        ? 0
                       : k == bands_ ? h
                                     : first + static_cast<int>(std::int64_t(rows) *
                                                                static_cast<std::int64_t>(k) /
                                                                static_cast<std::int64_t>(bands_));
}
