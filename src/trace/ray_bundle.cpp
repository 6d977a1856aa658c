#include "trace/ray_bundle.h"

#include "trace/ray_tracer.h"

PRayParm StartRayParm() {
    PRayParm p;
    p.KolvoRays = 2;
    p.AlRay = 45;
    p.ColMas[1] = 1;
    return p;
}

PRayParm RP = StartRayParm();

int BundleRayCount(const PRayParm& rp) { return static_cast<int>(BundleRays(rp).Count()); }
