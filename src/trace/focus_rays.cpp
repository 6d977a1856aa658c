#include "trace/focus_rays.h"

#include <utility>

namespace {

class FocusRecorder : public BundleObserver {
public:
    std::vector<FocusRay> rays;

    void RayStarted(int index, int color, const PVec& ray) override {
        FocusRay r;
        r.index = index;
        r.color = color;
        r.start = ray;
        rays.push_back(r);
    }

    void RayFinished(RayEnd end, const PVec& last) override {
        rays.back().end = end;
        rays.back().last = last;
    }
};

}  // namespace

std::vector<FocusRay> TraceFocusRays(TLumoApp& App, const PRayParm& rp) {
    FocusRecorder recorder;
    StartRay(App, rp, &recorder);
    return std::move(recorder.rays);
}
