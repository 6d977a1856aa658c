#pragma once
// One ray of a bundle traced into its path, with a context of its own: nothing is drawn and
// the scene is only read, so any number of rays may be traced at once.

#include <cstdint>

#include "foundation/records.h"
#include "scene/trace_context.h"
#include "trace/ray_path.h"

class TLumoApp;

// The rays of a bundle in the order they are drawn: by index, then by colour.
class BundleRays {
public:
    explicit BundleRays(const PRayParm& rp);
    std::int64_t Count() const { return count_; }
    // The k-th ray, 0 <= k < Count(); false when its start or direction is beyond the reals
    // (huge steps or angles from a ray file): such a ray has no path.
    bool At(std::int64_t k, int& index, int& color, PVec& start) const;

private:
    PRayParm rp_;
    int half_ = 0;
    int colors_[7] = {};
    int colorCount_ = 0;
    std::int64_t count_ = 0;
};

// The scene must have been settled (TLumoApp::Settle) since its last change.
void TraceRay(TLumoApp& App, const PVec& start, TraceContext& ctx, RayPath& path);
