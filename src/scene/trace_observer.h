#pragma once
// Lets the tracing learn every point where a ray meets a surface, in world coordinates.

#include "foundation/records.h"

class SurfaceHitObserver {
public:
    virtual ~SurfaceHitObserver() = default;
    virtual void SurfaceHit(HReal worldX, HReal worldY) = 0;
};

// Set by the bundle tracing while it runs; null otherwise.
extern SurfaceHitObserver* ActiveHitObserver;
