#pragma once
// The ray bundle: its parameters and the launch of every ray of every colour switched on.

#include "foundation/records.h"
#include "scene/trace_observer.h"

class TLumoApp;

// Start values: two rays (so three: -1, 0, +1) from (0, 0) at 45 degrees, red only.
PRayParm StartRayParm();

// The bundle of the program, edited by the ray dialog, the ray drag and the ray files.
extern PRayParm RP;

// How one traced ray ended.
enum class RayEnd {
    Free,     // left the last component: a final segment of 640 units
    Missed,   // met nothing: one segment of 600 units
    Stopped,  // an absorbing surface stopped it
    Limit,    // the pass limit ended it
};

// Follows a bundle ray by ray; every callback is optional.
class BundleObserver : public SurfaceHitObserver {
public:
    void SurfaceHit(HReal, HReal) override {}
    virtual void RayStarted(int /*index*/, int /*color*/, const PVec& /*ray*/) {}
    // For Free and Missed `last` is the final segment: its start and its direction at the
    // length drawn. Otherwise it is the record the scene handed back.
    virtual void RayFinished(RayEnd /*end*/, const PVec& /*last*/) {}
    // Asked after every ray; false stops the bundle there.
    virtual bool KeepGoing() { return true; }
};

// How many rays StartRay launches for `rp`: every ray index times every colour switched on.
int BundleRayCount(const PRayParm& rp);

// Redraws the scene, then traces and draws the whole bundle through the root's surface.
// Returns false when the observer stopped the bundle early.
bool StartRay(TLumoApp& App, const PRayParm& rp, BundleObserver* observer = nullptr);
