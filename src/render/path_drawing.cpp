// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/path_drawing.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "render/ray_look.h"
#include "render/ray_surface.h"
#include "render/run_lines.h"
#include "scene/scene_root.h"
#include "trace/bundle_trace.h"

namespace {

// Every line of the path in world coordinates, in the order drawn, from those of hit
// `firstHit` on. With `kPixelsOnly` a line with the very ends of the one just before is left
// out: it would set the same pixels again.
template <bool kPixelsOnly = false, class Line>
void ForEachPathLine(const TLumoApp& App, const RayPath& path, Line line, std::size_t firstHit = 0,
                     HReal reach = 1) {
    HReal fromX = path.start.X, fromY = path.start.Y;
    if (firstHit > 0) {
        fromX = path.hits[firstHit - 1].leaveX;
        fromY = path.hits[firstHit - 1].leaveY;
    }
    for (std::size_t k = firstHit; k < path.hits.size(); ++k) {
        const HitRecord& h = path.hits[k];
        if (h.entering) {
            line(fromX, fromY, h.x, h.y);
            // The component draws the same segment from its own frame: its start goes there
            // and back, which may round differently (and mostly does not).
            if (h.component >= 0 && h.component < App.GetCount()) {
                const TGroup* c = App.Component(h.component);
                const HReal x = fromX, y = fromY;
                HReal lx, ly;
                c->GetVirtualCoord(fromX, fromY, lx, ly);
                c->GetRealCoord(lx, ly, fromX, fromY);
                if (kPixelsOnly && fromX == x && fromY == y) {
                    fromX = h.leaveX;
                    fromY = h.leaveY;
                    continue;
                }
            }
        }
        line(fromX, fromY, h.x, h.y);
        fromX = h.leaveX;
        fromY = h.leaveY;
    }
    if (path.end == RayEnd::Free || path.end == RayEnd::Missed) {
        const PVec& r = path.last;
        if (reach == 1)
            line(r.X, r.Y, r.X + r.V / App.MashtabX, r.Y + r.U / App.MashtabY);
        else
            line(r.X, r.Y, r.X + reach * r.V / App.MashtabX, r.Y + reach * r.U / App.MashtabY);
    }
}

// How many times its length the final segment of a free or missed ray is drawn: 1 as
// the paths have them; with "Лучи до края" far enough to leave any surface at `view`, wherever it
// starts (every surface is well under 65536 pixels across; the lines are cut to it).
HReal FinalReach(const TLumoApp& App, const ViewTransform& view, const RayPath& path) {
    if (!RaysToEdge() || (path.end != RayEnd::Free && path.end != RayEnd::Missed)) return 1;
    const PVec& r = path.last;
    HReal x1, y1, x2, y2;
    if (!App.LinePixels(view, r.X, r.Y, r.X + r.V / App.MashtabX, r.Y + r.U / App.MashtabY, x1, y1,
                        x2, y2))
        return 1;
    const HReal drawn = std::hypot(x2 - x1, y2 - y1);
    const HReal needed = std::hypot(x1, y1) + 65536;
    if (!std::isfinite(static_cast<double>(drawn)) || !(drawn > 0) ||
        !std::isfinite(static_cast<double>(needed)))
        return 1;
    return std::max<HReal>(1, needed / drawn);
}

// A line partly or wholly off the image, cut by the cutter into `to`; false when nothing of it
// is left. Out of line, since few lines need it.
[[gnu::noinline]] bool CutOneLine(const LineCutter& cutter, ColorType color, const PixelLine& l,
                                  ThinLine& to) {
    thread_local CutLines one;
    cutter.Cut(&l, 1, color, style_Ray, thik_Ray, one);
    if (one.lines.empty()) return false;
    to = one.lines.front();
    return true;
}

}  // namespace

void DrawPath(const TLumoApp& App, const ViewTransform& view, TLumoWin& surface,
              const RayPath& path) {
    const ColorType color = static_cast<ColorType>(path.color);
    ForEachPathLine(
        App, path,
        [&](HReal X1, HReal Y1, HReal X2, HReal Y2) {
            HReal x1, y1, x2, y2;
            if (App.LinePixels(view, X1, Y1, X2, Y2, x1, y1, x2, y2))
                surface.LumoLine(x1, y1, x2, y2, color, style_Ray, thik_Ray);
        },
        0, FinalReach(App, view, path));
}

void MakePathLines(const TLumoApp& App, const ViewTransform& view, const RayPath& path,
                   std::vector<PixelLine>& lines) {
    lines.clear();
    ForEachPathLine(
        App, path,
        [&](HReal X1, HReal Y1, HReal X2, HReal Y2) {
            PixelLine l;
            if (App.LinePixels(view, X1, Y1, X2, Y2, l.x1, l.y1, l.x2, l.y2)) lines.push_back(l);
        },
        0, FinalReach(App, view, path));
}

void DrawPathLines(TLumoWin& surface, const std::vector<PixelLine>& lines, ColorType color) {
    surface.LumoLines(lines.data(), lines.size(), color, style_Ray, thik_Ray);
}

void DrawPathAlone(const TLumoApp& App, const ViewTransform& view, TLumoWin& surface,
                   const RayPath& path, std::vector<PixelLine>& lines) {
    MakePathLines(App, view, path, lines);
    DrawPathLines(surface, lines, static_cast<ColorType>(path.color));
}

std::size_t CutPathInto(const TLumoApp& App, const ViewTransform& view, const LineCutter& cutter,
                        const ThinCutRule& rule, const RayPath& path, ThinLine* out,
                        std::size_t firstHit) {
    const auto color = static_cast<ColorType>(path.color);
    ThinLine* to = out;
    // Inlined, so that the ends stay in registers and go straight into their line: a launch
    // makes millions of lines.
    ForEachPathLine<true>(
        App, path,
        [&](HReal X1, HReal Y1, HReal X2, HReal Y2) __attribute__((always_inline)) {
            HReal x1, y1, x2, y2;
            App.RoundedPixels(view, X1, Y1, X2, Y2, x1, y1, x2, y2);
            if (x1 >= -0.5L && x1 <= rule.right && x2 >= -0.5L && x2 <= rule.right && y1 >= -0.5L &&
                y1 <= rule.bottom && y2 >= -0.5L && y2 <= rule.bottom) {
                to->x1 = static_cast<double>(x1);
                to->y1 = static_cast<double>(y1);
                to->x2 = static_cast<double>(x2);
                to->y2 = static_cast<double>(y2);
                to->color = rule.color;
                ++to;
                return;
            }
            // As MakePathLines leaves it out.
            if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) ||
                !std::isfinite(y2))
                return;
            if (CutOneLine(cutter, color, PixelLine{x1, y1, x2, y2}, *to)) ++to;
        },
        firstHit, FinalReach(App, view, path));
    return static_cast<std::size_t>(to - out);
}

namespace {

// What a launch hands on of each path, after drawing it: the caller's own `then` and
// `prepare`.
struct Following {
    const std::function<bool(RayPath&)>& then;
    const std::function<void(RayPath&)>& prepare;
};

// Each path's lines made on its tracing thread and drawn as it is handed over.
class DrawnOneByOne final : public PathConsumer {
public:
    DrawnOneByOne(const TLumoApp& App, const ViewTransform& view, TLumoWin& surface,
                  const Following& following)
        : app_(App), view_(view), surface_(surface), following_(following) {}

    void Prepare(RayPath& path) const override {
        MakePathLines(app_, view_, path, path.lines);
        if (following_.prepare) following_.prepare(path);
    }
    bool Take(RayPath& path) override {
        DrawPathLines(surface_, path.lines, static_cast<ColorType>(path.color));
        return following_.then(path);
    }

private:
    const TLumoApp& app_;
    const ViewTransform& view_;
    TLumoWin& surface_;
    const Following& following_;
};

// A run's lines, cut on its tracing thread.
struct RunLines final : RunKeep {
    CutLines lines;
};

// What a run's own lines may hold on to from bundle to bundle.
constexpr std::size_t kKeptRunLines = 8192;

// A run's lines are made and cut together on its tracing thread and drawn once the whole run is
// handed over; the paths of a run taken so far, whose lines are not drawn yet, are drawn by
// themselves if the bundle stops within it or the run's lines no longer fit the surface.
class DrawnByRuns final : public PathConsumer {
public:
    DrawnByRuns(const TLumoApp& App, const ViewTransform& view, RaySurface& surface,
                const LineCutter& cutter, const Following& following)
        : app_(App), view_(view), surface_(surface), cutter_(cutter), following_(following) {
        // Before the surface is looked at or changed, from within `then` (a look at the
        // progress).
        surface_.HoldLines(&drawPending_);
    }
    ~DrawnByRuns() override { surface_.HoldLines(nullptr); }
    DrawnByRuns(const DrawnByRuns&) = delete;
    DrawnByRuns& operator=(const DrawnByRuns&) = delete;

    void Prepare(RayPath& path) const override {
        if (following_.prepare) following_.prepare(path);
    }
    bool TakesRuns() const override { return true; }
    void PrepareRun(const RayPath* paths, const char* traced, int count,
                    std::unique_ptr<RunKeep>& keep) const override {
        auto* run = dynamic_cast<RunLines*>(keep.get());
        if (!run) {
            keep = std::make_unique<RunLines>();
            run = static_cast<RunLines*>(keep.get());
        }
        MakeRunLines(app_, view_, cutter_, paths, traced, count, run->lines);
    }
    bool Take(RayPath& path) override {
        pending_.push_back(&path);
        if (following_.then(path)) return true;
        DrawPending();
        return false;
    }
    void RunTaken(RunKeep& keep) override {
        CutLines& lines = static_cast<RunLines&>(keep).lines;
        // Once some of them are drawn, the others are drawn by themselves too.
        if (drawnAlone_ || !surface_.LumoCutLines(lines, 1, style_Ray, thik_Ray)) DrawPending();
        pending_.clear();
        drawnAlone_ = false;
        if (lines.lines.capacity() > kKeptRunLines) std::vector<ThinLine>().swap(lines.lines);
    }

private:
    void DrawPending() {
        for (RayPath* p : pending_) DrawPathAlone(app_, view_, surface_, *p, p->lines);
        pending_.clear();
        drawnAlone_ = true;
    }

    const TLumoApp& app_;
    const ViewTransform& view_;
    RaySurface& surface_;
    const LineCutter& cutter_;
    const Following& following_;
    std::vector<RayPath*> pending_;
    bool drawnAlone_ = false;  // some of the run's paths were drawn by themselves
    const std::function<void()> drawPending_ = [this] { DrawPending(); };
};

}  // namespace

bool TraceAndDrawBundle(TLumoApp& App, const ViewTransform& shown, TLumoWin& surface,
                        const SceneLight& light, int threads,
                        const std::function<bool(RayPath&)>& then, BundleTraceTotals* totals,
                        const std::function<void(RayPath&)>& prepare) {
    BundleTraceOptions options;
    options.threads = threads;
    const Following following{then, prepare};
    // The view cannot change during a trace; the tracing threads read a copy of it.
    const ViewTransform view = shown;
    // Made here, used by the tracing threads: the surface's own work on each line is done
    // there too, for the device as it is now.
    auto* const cutting = dynamic_cast<RaySurface*>(&surface);
    const std::unique_ptr<LineCutter> cutter = cutting ? cutting->MakeLineCutter() : nullptr;
    if (!cutter) {
        DrawnOneByOne drawn(App, view, surface, following);
        return TraceBundle(App, light, options, drawn, totals);
    }
    DrawnByRuns drawn(App, view, *cutting, *cutter, following);
    return TraceBundle(App, light, options, drawn, totals);
}
