// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/scene_light.h"

#include <algorithm>
#include <cmath>

#include "scene/scene_root.h"

SceneLight::SceneLight(const PRayParm& bundle) : bundle_(bundle) { Add(nullptr, -1); }

SceneLight::SceneLight(const PRayParm& bundle, const TLumoApp& root) : SceneLight(bundle) {
    for (int i = 0; i < root.GetCount(); ++i)
        if (const auto* source = dynamic_cast<const LightSource*>(root.Component(i)))
            Add(source, i);
}

void SceneLight::Add(const LightSource* source, int component) {
    Entry e{source, source ? source->Order() : bundle_.Order(), component, count_};
    count_ += e.order.Count();
    entries_.push_back(e);
}

const LightSource& SceneLight::Source(int s) const {
    const LightSource* source = entries_[static_cast<std::size_t>(s)].source;
    return source ? *source : bundle_;
}

bool SceneLight::StartOf(const Entry& e, int index, int color, PVec& start) const {
    if (e.source)
        e.source->StartOf(index, color, start);
    else
        bundle_.StartOf(index, color, start);
    return Finite(start);
}

bool SceneLight::LaterRay(std::int64_t k, int& source, int& index, int& color, PVec& start) const {
    // The last source that starts at or before k and has rays.
    const auto e = std::upper_bound(entries_.begin(), entries_.end(), k,
                                    [](std::int64_t n, const Entry& x) { return n < x.first; }) -
                   1;
    source = static_cast<int>(e - entries_.begin());
    e->order.At(k - e->first, index, color);
    return StartOf(*e, index, color, start);
}

bool SceneLight::Start(int source, int index, int color, PVec& start) const {
    if (Number(source, index, color) < 0) return false;
    return StartOf(entries_[static_cast<std::size_t>(source)], index, color, start);
}
