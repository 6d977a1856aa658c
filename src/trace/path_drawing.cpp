#include "trace/path_drawing.h"

#include <memory>

#include "scene/scene_root.h"
#include "trace/bundle_trace.h"

namespace {

// Every line of the path in world coordinates, in the order drawn.
template <class Line>
void ForEachPathLine(const TLumoApp& App, const RayPath& path, Line line) {
    HReal fromX = path.start.X, fromY = path.start.Y;
    for (const HitRecord& h : path.hits) {
        if (h.entering) {
            line(fromX, fromY, h.x, h.y);
            // The component draws the same segment from its own frame: its start goes there
            // and back, which may round differently.
            if (h.component >= 0 && h.component < App.GetCount()) {
                const TGroup* c = App.Component(h.component);
                HReal lx, ly;
                c->GetVirtualCoord(fromX, fromY, lx, ly);
                c->GetRealCoord(lx, ly, fromX, fromY);
            }
        }
        line(fromX, fromY, h.x, h.y);
        fromX = h.leaveX;
        fromY = h.leaveY;
    }
    if (path.end == RayEnd::Free || path.end == RayEnd::Missed) {
        const PVec& r = path.last;
        line(r.X, r.Y, r.X + r.V / App.MashtabX, r.Y + r.U / App.MashtabY);
    }
}

}  // namespace

void DrawPath(TLumoApp& App, const RayPath& path) {
    const ColorType color = static_cast<ColorType>(path.color);
    ForEachPathLine(App, path, [&](HReal X1, HReal Y1, HReal X2, HReal Y2) {
        App.H_Line(X1, Y1, X2, Y2, color, style_Ray, thik_Ray);
    });
}

void MakePathLines(const TLumoApp& App, const ViewTransform& view, const RayPath& path,
                   std::vector<PixelLine>& lines) {
    lines.clear();
    ForEachPathLine(App, path, [&](HReal X1, HReal Y1, HReal X2, HReal Y2) {
        PixelLine l;
        if (App.LinePixels(view, X1, Y1, X2, Y2, l.x1, l.y1, l.x2, l.y2)) lines.push_back(l);
    });
}

void DrawPathLines(TLumoWin& surface, const std::vector<PixelLine>& lines, ColorType color) {
    surface.LumoLines(lines.data(), lines.size(), color, style_Ray, thik_Ray);
}

void MakeCutPathLines(const TLumoApp& App, const ViewTransform& view, const LineCutter* cutter,
                      const RayPath& path, std::vector<PixelLine>& lines, CutLines& cut) {
    MakePathLines(App, view, path, lines);
    if (cutter)
        cutter->Cut(lines.data(), lines.size(), static_cast<ColorType>(path.color), style_Ray,
                    thik_Ray, cut);
}

void DrawCutPathLines(TLumoWin& surface, CutLines& cut, const std::vector<PixelLine>& lines,
                      ColorType color) {
    surface.LumoCutLines(cut, lines.data(), lines.size(), color, style_Ray, thik_Ray);
}

bool TraceAndDrawBundle(TLumoApp& App, const PRayParm& rp, int threads,
                        const std::function<bool(RayPath&)>& then, BundleTraceTotals* totals,
                        const std::function<void(RayPath&)>& prepare) {
    TLumoWin* const surface = App.WinMain;
    BundleTraceOptions options;
    options.threads = threads;
    // Made here, used by the tracing threads: the surface's own work on each line is done
    // there too, for the device as it is now.
    const std::unique_ptr<LineCutter> cutter = surface ? surface->MakeLineCutter() : nullptr;
    if (surface) {
        // The view cannot change during a trace; the tracing threads read their own copy.
        options.prepare = [&App, &cutter, &prepare, view = surface->View()](RayPath& path) {
            MakeCutPathLines(App, view, cutter.get(), path, path.lines, path.cut);
            if (prepare) prepare(path);
        };
    } else {
        options.prepare = prepare;
    }
    return TraceBundle(App, rp, options, [&](RayPath& path) {
        if (surface)
            DrawCutPathLines(*surface, path.cut, path.lines, static_cast<ColorType>(path.color));
        return then(path);
    }, totals);
}
