// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ray bundle: its parameters, and what follows the launch of a light ray by ray.

#include "foundation/records.h"
#include "trace/ray_path.h"

class TLumoApp;

// Start values: two rays (so three: -1, 0, +1) from (0, 0) at 45 degrees, red only.
PRayParm StartRayParm();

// The bundle of the program, edited by the ray dialog, the ray drag and the ray files.
extern PRayParm RP;

// Follows a launched bundle ray by ray, in drawing order, each ray once it is drawn; every
// callback is optional.
class BundleObserver {
public:
    virtual ~BundleObserver() = default;
    // Whether RayStarted, SurfaceHit and RayFinished are wanted: an observer that reads whole
    // paths does without them, and the hits are then not turned into the world for it.
    virtual bool FollowsRays() const { return true; }
    virtual void RayStarted(int /*index*/, int /*color*/, const PVec& /*ray*/) {}
    // Every point where the ray met a surface, in world coordinates.
    virtual void SurfaceHit(HReal /*worldX*/, HReal /*worldY*/) {}
    // For Free and Missed `last` is the final segment: its start and its direction at the
    // length drawn. Otherwise it is the record the scene handed back.
    virtual void RayFinished(RayEnd /*end*/, const PVec& /*last*/) {}
    // The whole path, last; it may be moved from.
    virtual void PathTraced(RayPath& /*path*/) {}
    // On the thread that traced the path, as soon as it is traced and before any of the above
    // (e.g. to keep it, see KeptBundle::Filler); several threads at once, each with paths of
    // its own, and only the scene may be read.
    virtual void Traced(const RayPath& /*path*/) const {}
    // Asked after every ray; false stops the bundle there.
    virtual bool KeepGoing() { return true; }
};
