// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/screen_readout.h"

#include <cmath>

#include "foundation/geometry.h"
#include "scene/scene_root.h"
#include "scene/screen.h"
#include "trace/bundle_trace.h"

ScreenTally::ScreenTally(const TLumoApp& scene) {
    const int count = scene.GetCount();
    for (int i = 0; i < count; ++i)
        if (const auto* s = dynamic_cast<const TScreen*>(scene.Component(i)))
            screens_.push_back({s, ScreenReading{i, s->Data.Len, {}, {}, {}}});
    screenOf_.assign(static_cast<std::size_t>(count), -1);
    for (std::size_t k = 0; k < screens_.size(); ++k)
        screenOf_[static_cast<std::size_t>(screens_[k].reading.component)] = static_cast<int>(k);
}

void ScreenTally::Take(const RayPath& path) {
    if (path.end != RayEnd::Stopped || path.hits.empty()) return;
    const HitRecord& hit = path.hits.back();
    if (hit.event != HitEvent::Absorbed || hit.component < 0 ||
        static_cast<std::size_t>(hit.component) >= screenOf_.size())
        return;
    const int place = screenOf_[static_cast<std::size_t>(hit.component)];
    if (place < 0) return;
    Screen& screen = screens_[static_cast<std::size_t>(place)];
    // The ray arrived straight from where it left the hit before, or from its start.
    const std::size_t n = path.hits.size();
    const HReal fromX = n > 1 ? path.hits[n - 2].leaveX : path.start.X;
    const HReal fromY = n > 1 ? path.hits[n - 2].leaveY : path.start.Y;
    HReal x = 0, y = 0, x0 = 0, y0 = 0;
    screen.component->GetVirtualCoord(hit.x, hit.y, x, y);
    screen.component->GetVirtualCoord(fromX, fromY, x0, y0);
    // Across the screen along its normal (local x), along it (local y).
    const HReal across = std::fabs(x - x0), along = y - y0;
    const HReal angle = across == 0 && along == 0 ? 0 : std::atan2(along, across) * 180 / Pi;
    screen.reading.hits.push_back({y, path.color, angle});
}

ScreenReadout ScreenTally::Result() const {
    ScreenReadout out;
    for (const Screen& s : screens_) {
        ScreenReading r = s.reading;
        if (!r.hits.empty()) {
            const HReal count = static_cast<HReal>(r.hits.size());
            HReal sum = 0;
            for (const ScreenHit& h : r.hits) sum += h.position;
            const HReal mean = sum / count;
            HReal square = 0;
            for (const ScreenHit& h : r.hits) square += (h.position - mean) * (h.position - mean);
            r.centroid = mean;
            r.rms = std::sqrt(square / count);
        }
        out.screens.push_back(std::move(r));
    }
    return out;
}

ScreenReadout TraceScreens(TLumoApp& App, const SceneLight& light, int threads) {
    BundleTraceOptions options;
    options.threads = threads;
    ScreenTally tally(App);
    TraceBundle(App, light, options, [&tally](RayPath& path) {
        tally.Take(path);
        return true;
    });
    return tally.Result();
}

std::vector<std::array<int, 7>> ScreenHistogram(const ScreenReading& screen, int bins) {
    std::vector<std::array<int, 7>> counts(static_cast<std::size_t>(bins > 0 ? bins : 0),
                                           std::array<int, 7>{});
    if (counts.empty() || !(screen.length > 0)) return counts;
    for (const ScreenHit& h : screen.hits) {
        if (h.color < 1 || h.color > 7) continue;
        const HReal part = (h.position / screen.length + 0.5L) * bins;
        int bin = std::isfinite(part) ? static_cast<int>(std::floor(part)) : 0;
        if (bin < 0) bin = 0;
        if (bin >= bins) bin = bins - 1;
        ++counts[static_cast<std::size_t>(bin)][static_cast<std::size_t>(h.color - 1)];
    }
    return counts;
}
