// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws a traced path on a drawing surface at a view with exactly the calls the fused trace
// made through the root: the first segment into a component twice (once by the root, once by the
// component through its frame), every segment inside a component once, the final segment of a
// free or missed ray last.

#include <functional>
#include <vector>

#include "foundation/records.h"
#include "render/cut_lines.h"
#include "scene/scene_light.h"
#include "trace/ray_path.h"

class TLumoApp;
struct BundleTraceTotals;
class TLumoWin;
class ViewTransform;

// The path's lines as the root's H_Line hands them over, for a surface showing the scene at
// `view`.
void DrawPath(const TLumoApp& App, const ViewTransform& view, TLumoWin& surface,
              const RayPath& path);

// The same drawing in two halves: the window pixels of the path's lines at `view`, in the
// order drawn, made where the path was traced (only the scene is read); then those lines on the
// surface, the very calls DrawPath makes when the surface shows the scene at `view`.
void MakePathLines(const TLumoApp& App, const ViewTransform& view, const RayPath& path,
                   std::vector<PixelLine>& lines);
void DrawPathLines(TLumoWin& surface, const std::vector<PixelLine>& lines, ColorType color);
// The two in turn, the path's lines made into `lines`: one path drawn by itself.
void DrawPathAlone(const TLumoApp& App, const ViewTransform& view, TLumoWin& surface,
                   const RayPath& path, std::vector<PixelLine>& lines);
// The surface's own work on the lines done where they are made (see run_lines.h): the path's
// lines at `view` cut by `rule` (see ThinCutRule) or, for those off the image, by `cutter`,
// written at `out`, which has room for CutLinesAtMost(path); returns how many were written.
// A line with the very ends of the one before it is left out: it sets the same pixels. With
// `firstHit` the lines up to the hit before it are left out too.
inline std::size_t CutLinesAtMost(const RayPath& path) { return 2 * path.hits.size() + 1; }
std::size_t CutPathInto(const TLumoApp& App, const ViewTransform& view, const LineCutter& cutter,
                        const ThinCutRule& rule, const RayPath& path, ThinLine* out,
                        std::size_t firstHit = 0);

// Traces the light on `threads` threads (0: every core) and draws every path on `surface`,
// which shows the scene at `view`, as DrawPath does, the lines made on the tracing threads:
// for a surface with a cutter (RaySurface) those of each run of rays together, drawn once the
// run is handed over; otherwise each path's, drawn as it is handed over. `then` follows each
// path handed over, on the calling thread, and false from it stops the bundle (the result is
// then false), the paths handed over drawn. The surface draws the paths handed over but not
// yet drawn before it is looked at or its device changes (RaySurface::HoldLines). `totals`,
// if given, gets what TraceBundle counts. `prepare`, if given, runs on the tracing thread
// after each ray (see PathConsumer::Prepare).
bool TraceAndDrawBundle(TLumoApp& App, const ViewTransform& view, TLumoWin& surface,
                        const SceneLight& light, int threads,
                        const std::function<bool(RayPath&)>& then,
                        BundleTraceTotals* totals = nullptr,
                        const std::function<void(RayPath&)>& prepare = nullptr);
