// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bundle traced on several threads: the rays are independent, so each thread traces runs of
// them with a context of its own, and the paths are handed over on the calling thread in the
// bundle's order (index, then colour), whatever the number of threads. The calling thread is
// one of them: it traces while the path it hands over next is not ready. Only the standard
// library's threads: no Qt in here, so that ThreadSanitizer sees every line.

#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/records.h"
#include "scene/scene_light.h"
#include "trace/ray_path.h"

class TLumoApp;

struct BundleTraceOptions {
    int threads = 1;        // 0: one for every core
    bool shortcuts = true;  // see TraceContext::shortcuts
    // For a bundle whose paths are taken by a function: run on the tracing thread right after
    // each ray, before the path is handed over (e.g. to write the path's text); it must only
    // read the scene.
    std::function<void(RayPath&)> prepare;
};

// What a consumer keeps with a run of paths, made, filled and read by the consumer alone. The
// trace keeps it with the run's place from bundle to bundle, so that its memory is used again.
class RunKeep {
public:
    virtual ~RunKeep() = default;
};

// Takes a bundle's paths as they are traced. The rays are traced in runs of consecutive rays
// (of one ray on one thread).
class PathConsumer {
public:
    virtual ~PathConsumer() = default;
    // On the tracing thread right after each ray, before the path is handed over (e.g. to
    // write the path's text); on several threads at once, and only the scene may be read.
    virtual void Prepare(RayPath& path) const { (void)path; }
    // Whether PrepareRun and RunTaken are wanted.
    virtual bool TakesRuns() const { return false; }
    // On the tracing thread once a run is traced and prepared: its `count` paths in order,
    // with traced[i] false where a ray has no path, and the run's `keep`, empty or as this or
    // another consumer left it in an earlier run.
    virtual void PrepareRun(const RayPath* paths, const char* traced, int count,
                            std::unique_ptr<RunKeep>& keep) const {
        (void)paths, (void)traced, (void)count, (void)keep;
    }
    // On the calling thread, each path in order; it may be moved from. False stops the bundle
    // at once: no further path is handed over.
    virtual bool Take(RayPath& path) = 0;
    // On the calling thread once every path of a run is handed over, with what PrepareRun
    // kept; not for a run the bundle stopped in. The run's paths stay as they were until it
    // returns.
    virtual void RunTaken(RunKeep& keep) { (void)keep; }
};

struct BundleTraceTotals {
    std::int64_t rays = 0;
    std::uint64_t surfaceTests = 0;
};

// Threads to use for `requested` (0: every core).
int TraceThreads(int requested);

// The rays of a run, the part of a bundle of `rays` one of `tracers` threads claims at a time.
std::int64_t BundleRunRays(std::int64_t rays, int tracers);

// Settles the scene, then traces every ray of the light and gives each path to `consumer`, in
// the light's order, on the calling thread. False when the consumer stopped the bundle. The scene
// must not change until it returns. `options.prepare` is not used: the consumer prepares.
bool TraceBundle(TLumoApp& App, const SceneLight& light, const BundleTraceOptions& options,
                 PathConsumer& consumer, BundleTraceTotals* totals = nullptr);
// The same for paths taken by `take` (and prepared by `options.prepare`).
bool TraceBundle(TLumoApp& App, const SceneLight& light, const BundleTraceOptions& options,
                 const std::function<bool(RayPath&)>& take, BundleTraceTotals* totals = nullptr);
