#pragma once
// Solid lines one pixel wide set straight into a 32-bit image, many at once on several threads.
// A bundle draws millions of such lines; each thread paints every line's pixels that fall in a
// band of rows of its own, in the lines' order, so every pixel ends with the colour of the last
// line over it: the very image of painting the lines one by one. A line with the very ends of
// a later one is left out, since the later one sets the same pixels over it. No Qt in here, so that
// ThreadSanitizer sees every line of it.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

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

    void StartWorkers();
    void Work();
    // Takes claims of job `job` and carries them out until none is left.
    void Serve(std::uint64_t job, LastOfEach& last);
    void Plan(LastOfEach& last);
    // Paints the lines' pixels in rows [top, bottom), leaving out lines painted over.
    static void PaintRows(const RasterImage& image, const ThinLine* lines, std::size_t count,
                          int top, int bottom, LastOfEach& last);

    int threads_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable start_, planDone_, done_;
    bool running_ = false;  // a job started and not yet waited for (the caller's own)
    bool stop_ = false;

    // The current job, under the lock: its number, its claims and how many are carried out.
    std::uint64_t job_ = 0;
    std::size_t bands_ = 0;
    std::size_t nextClaim_ = 0, finished_ = 0;
    bool planned_ = false;
    // Read by whoever holds a claim of the job: what it paints, and what the plan made (the
    // lines to paint, in order, and band k as rows [bandTops_[k], bandTops_[k + 1])).
    RasterImage image_;
    std::vector<LineSpan> spans_;
    std::size_t count_ = 0;        // lines in the spans
    std::vector<ThinLine> lines_;  // the spans' lines in one piece, made by the plan
    const std::vector<std::uint32_t>* kept_ = nullptr;
    std::vector<int> bandTops_;
    std::unique_ptr<LastOfEach> callerLast_;  // the caller's, for the bands it paints
};
