// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Solid lines one pixel wide set straight into a 32-bit image, many at once on several threads.
// A bundle draws millions of such lines; each thread paints every line's pixels that fall in a
// band of rows of its own, in the lines' order, so every pixel ends with the colour of the last
// line over it: the very image of painting the lines one by one. A line with the very ends of
// a later one is left out, since the later one sets the same pixels over it. The threads are
// the pool's. No Qt in here, so that ThreadSanitizer sees every line of it.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/thread_pool.h"
#include "render/cut_lines.h"

// The pixels painted on: `width` × `height` 32-bit pixels, rows `stride` bytes apart.
struct RasterImage {
    unsigned char* bits = nullptr;
    std::ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;
};

// Lines in a row in memory, one of the pieces of a run of lines.
struct LineSpan {
    const ThinLine* lines;
    std::size_t count;
};

// Paints the pixels of the line that lie in rows [top, bottom): those of the line through the
// rounded points, both end points included, as Qt's cosmetic pen draws them.
void PaintThinLine(const RasterImage& image, const ThinLine& line, int top, int bottom);

class ThinLineRaster {
public:
    // Paints on `threads` threads, the caller's among them (0: a few, at most half the cores).
    explicit ThinLineRaster(int threads = 0);
    ~ThinLineRaster();
    ThinLineRaster(const ThinLineRaster&) = delete;
    ThinLineRaster& operator=(const ThinLineRaster&) = delete;

    // Paints `count` lines in their order and returns when every pixel is set.
    void Paint(const RasterImage& image, const ThinLine* lines, std::size_t count);
    // The same in two halves, so that the caller can go on meanwhile: Start waits for the job
    // started before, then has the other threads paint these lines and returns at once (a few
    // lines it paints itself); the lines and the image must stay untouched until Wait, which
    // helps with the painting and returns when every pixel is set.
    void Start(const RasterImage& image, const ThinLine* lines, std::size_t count);
    // The same for the lines of the spans one after another, in their order; the spans
    // themselves need not stay.
    void Start(const RasterImage& image, const std::vector<LineSpan>& spans);
    void Wait();

private:
    class LastOfEach;

    // Item 0 of a job is the plan, items 1 to bands_ are the bands, painted once it is made.
    void Serve(std::int64_t item);
    void Plan();
    // Paints the lines' pixels in rows [top, bottom), leaving out lines painted over.
    static void PaintRows(const RasterImage& image, const ThinLine* lines, std::size_t count,
                          int top, int bottom, LastOfEach& last);

    int threads_;
    PoolLoop job_;
    // What the job paints and what the plan made of it (the lines to paint, in order, and
    // band k as rows [bandTops_[k], bandTops_[k + 1])), read by the threads that paint it.
    RasterImage image_;
    std::vector<LineSpan> spans_;
    std::size_t count_ = 0;  // lines in the spans
    std::size_t bands_ = 0;
    std::vector<ThinLine> lines_;  // the spans' lines in one piece, made by the plan
    const std::vector<std::uint32_t>* kept_ = nullptr;
    std::vector<int> bandTops_;
    std::atomic<bool> planned_{false};
    std::unique_ptr<LastOfEach> last_;  // the plan's, or the caller's painting alone
};
