#pragma once
// Draws a traced path through the root's drawing surface with exactly the calls the fused
// trace made: the first segment into a component twice (once by the root, once by the
// component through its frame), every segment inside a component once, the final segment of a
// free or missed ray last.

#include <functional>
#include <vector>

#include "foundation/records.h"
#include "trace/ray_path.h"

class TLumoApp;
struct BundleTraceTotals;
class LineCutter;
class TLumoWin;
class ViewTransform;

void DrawPath(TLumoApp& App, const RayPath& path);

// The same drawing in two halves: the window pixels of the path's lines at `view`, in the
// order drawn, made where the path was traced (only the scene is read); then those lines on the
// surface, the very calls DrawPath makes when the surface shows the scene at `view`.
void MakePathLines(const TLumoApp& App, const ViewTransform& view, const RayPath& path,
                   std::vector<PixelLine>& lines);
void DrawPathLines(TLumoWin& surface, const std::vector<PixelLine>& lines, ColorType color);
// The same halves with the surface's own work done where the lines are made: the lines cut by
// `cutter` into `cut`, and MakePathLines's lines into `lines` only where the cutter needs them
// or there is no cutter; then DrawPathLines's calls, the cut lines handed over as they are
// while they fit the surface. When they no longer do, the lines are drawn, made first by
// `make(lines)` (MakePathLines for the path) if they were not made with the cut.
void MakeCutPathLines(const TLumoApp& App, const ViewTransform& view, const LineCutter* cutter,
                      const RayPath& path, std::vector<PixelLine>& lines, CutLines& cut);
// The path's lines cut by `rule` (see ThinCutRule) or, for those off the image, by `cutter`,
// written at `out`, which has room for CutLinesAtMost(path); returns how many were written.
// A line with the very ends of the one before it is left out: it sets the same pixels.
inline std::size_t CutLinesAtMost(const RayPath& path) { return 2 * path.hits.size() + 1; }
std::size_t CutPathInto(const TLumoApp& App, const ViewTransform& view, const LineCutter& cutter,
                        const ThinCutRule& rule, const RayPath& path, ThinLine* out);
template <class MakeLines>
void DrawCutPathLines(TLumoWin& surface, CutLines& cut, std::vector<PixelLine>& lines,
                      ColorType color, MakeLines make) {
    if (surface.LumoCutLines(cut, color, style_Ray, thik_Ray)) return;
    if (cut.device != 0) make(lines);
    DrawPathLines(surface, lines, color);
}

// Traces the bundle on `threads` threads (0: every core) and draws every path on the root's
// surface as DrawPath does, the lines made on the tracing threads; `then` follows each path
// drawn, on the calling thread, and false from it stops the bundle (the result is then false).
// `totals`, if given, gets what TraceBundle counts. `prepare`, if given, runs on the tracing
// thread after each path's lines are made (see BundleTraceOptions::prepare).
bool TraceAndDrawBundle(TLumoApp& App, const PRayParm& rp, int threads,
                        const std::function<bool(RayPath&)>& then,
                        BundleTraceTotals* totals = nullptr,
                        const std::function<void(RayPath&)>& prepare = nullptr);
