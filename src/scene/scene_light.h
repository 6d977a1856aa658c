// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The light of a launch: the bundle of the ray dialog first, then every component of the
// scheme that is a light source, in the scheme's order. Their rays are numbered one source
// after another, each source's in its own order, and are drawn in that order. The sources'
// orders are taken when the light is made: the scene must not change while it is used.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/records.h"
#include "scene/bundle_source.h"
#include "scene/light_source.h"
#include "scene/ray_order.h"

class TLumoApp;

class SceneLight {
public:
    // The bundle alone, as for a scheme without sources of its own.
    explicit SceneLight(const PRayParm& bundle);
    // The bundle, then the sources of `root`.
    SceneLight(const PRayParm& bundle, const TLumoApp& root);

    // Source 0 is the bundle.
    int SourceCount() const { return static_cast<int>(entries_.size()); }
    const LightSource& Source(int s) const;
    // The index in the scheme of the component that source s is; -1 for the bundle.
    int ComponentOf(int s) const { return entries_[static_cast<std::size_t>(s)].component; }
    const PRayParm& Bundle() const { return bundle_.Parameters(); }

    std::int64_t RayCount() const { return count_; }
    // Ray k, 0 <= k < RayCount(): its source, its index and colour there, and its start;
    // false when the start or the direction is beyond the reals (huge steps or angles from a
    // ray file): such a ray has no path.
    bool Ray(std::int64_t k, int& source, int& index, int& color, PVec& start) const {
        const Entry& bundle = entries_.front();
        if (k >= bundle.order.Count()) return LaterRay(k, source, index, color, start);
        // Most rays of most launches are the bundle's: started where they are traced.
        source = 0;
        bundle.order.At(k, index, color);
        bundle_.StartOf(index, color, start);
        return Finite(start);
    }
    // The k of the ray of `index` in `color` of source s; -1 when the light has no such ray.
    std::int64_t Number(int source, int index, int color) const {
        if (source < 0 || source >= SourceCount()) return -1;
        const Entry& e = entries_[static_cast<std::size_t>(source)];
        const std::int64_t k = e.order.Number(index, color);
        return k < 0 ? -1 : e.first + k;
    }
    // The start of that ray, as Ray gives it; false when there is no such ray or it is
    // beyond the reals.
    bool Start(int source, int index, int color, PVec& start) const;

private:
    struct Entry {
        const LightSource* source;  // none for the bundle, which is the light's own
        RayOrder order;
        int component;
        std::int64_t first;  // the k of its first ray
    };

    static bool Finite(const PVec& start) {
        return std::isfinite(start.X) && std::isfinite(start.Y) && std::isfinite(start.V) &&
               std::isfinite(start.U);
    }
    void Add(const LightSource* source, int component);
    bool LaterRay(std::int64_t k, int& source, int& index, int& color, PVec& start) const;
    bool StartOf(const Entry& e, int index, int color, PVec& start) const;

    BundleSource bundle_;
    std::vector<Entry> entries_;
    std::int64_t count_ = 0;
};
