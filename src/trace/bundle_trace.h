#pragma once
// A bundle traced on several threads: the rays are independent, so each thread traces runs of
// them with a context of its own, and the paths are handed over on the calling thread in the
// bundle's order (index, then colour), whatever the number of threads. The calling thread is
// one of them: it traces while the path it hands over next is not ready. Only the standard
// library's threads: no Qt in here, so that ThreadSanitizer sees every line.

#include <cstdint>
#include <functional>

#include "foundation/records.h"
#include "trace/ray_path.h"

class TLumoApp;

struct BundleTraceOptions {
    int threads = 1;        // 0: one for every core
    bool shortcuts = true;  // see TraceContext::shortcuts
    // Run on the tracing thread right after each ray, before the path is handed over (e.g.
    // to write the path's text); it must only read the scene.
    std::function<void(RayPath&)> prepare;
    // The rays are traced in runs of consecutive rays (of one ray on one thread). Run on the
    // tracing thread once a run is traced and prepared: its `count` paths in order, with
    // traced[i] false where a ray has no path, and `lines`, the run's own to fill (kept with
    // its paths from bundle to bundle).
    std::function<void(const RayPath* paths, const char* traced, int count, CutLines& lines)>
        prepareRun;
    // Run on the calling thread once every path of a run is handed over, with its `lines`;
    // not for a run the bundle stopped in. The run's paths stay as they were until it returns.
    std::function<void(CutLines& lines)> runTaken;
};

struct BundleTraceTotals {
    std::int64_t rays = 0;
    std::uint64_t surfaceTests = 0;
};

// Threads to use for `requested` (0: every core).
int TraceThreads(int requested);

// The rays of a run, the part of a bundle of `rays` one of `tracers` threads claims at a time.
std::int64_t BundleRunRays(std::int64_t rays, int tracers);

// Settles the scene, then traces every ray of the bundle and gives each path to `take`, in
// order, on the calling thread; the path may be moved from. `take` returning false stops the
// bundle at once (no further path is handed over) and the function returns false. The scene
// must not change until it returns.
bool TraceBundle(TLumoApp& App, const PRayParm& rp, const BundleTraceOptions& options,
                 const std::function<bool(RayPath&)>& take, BundleTraceTotals* totals = nullptr);
