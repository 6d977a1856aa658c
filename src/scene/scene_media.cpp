// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/scene_media.h"

#include <algorithm>

#include "scene/group.h"

namespace {

// Points along each surface at which one body is tried against another: enough that a
// shared stretch of surface or an overlap a hand would draw is not missed, few enough that
// a pile of many bodies is sorted out within a drag step.
constexpr int kPointsPerSurface = 24;

bool BoxesMeet(const BoundBox& a, const BoundBox& b) {
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

// Where the outline of `body` lies against `other`: on its outline, inside it or outside.
struct Tally {
    int on = 0, inside = 0, outside = 0;
};

Tally OutlineAgainst(const BodyOutline& body, const BodyOutline& other, HReal tolerance) {
    std::vector<BodyPoint> points;
    body.Points(kPointsPerSurface, points);
    Tally t;
    for (const BodyPoint& p : points) {
        if (other.DistanceTo(p.x, p.y) <= tolerance)
            ++t.on;
        else if (other.Holds(p.x, p.y))
            ++t.inside;
        else
            ++t.outside;
    }
    return t;
}

}  // namespace

bool SceneMedia::Key::operator==(const Key& o) const {
    if (component != o.component || surfaces != o.surfaces || medium != o.medium ||
        boxed != o.boxed)
        return false;
    return !boxed || (box.minX == o.box.minX && box.minY == o.box.minY && box.maxX == o.box.maxX &&
                      box.maxY == o.box.maxY);
}

void SceneMedia::Update(const TGroup& root) {
    std::vector<Key> keys(root.Slave.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Key& k = keys[i];
        k.component = dynamic_cast<const TGroup*>(root.Slave[i].get());
        if (!k.component) continue;
        for (const auto& s : k.component->Slave) k.surfaces.push_back(s.get());
        k.medium = k.component->IsMedium();
        k.boxed = k.component->BoundInMaster(k.box);
    }
    if (known_ && keys == keys_) return;
    keys_ = std::move(keys);
    known_ = true;
    count_ = static_cast<int>(keys_.size());
    const auto n = static_cast<std::size_t>(count_);
    outlines_.clear();
    outlines_.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        if (keys_[i].medium) outlines_[i] = std::make_unique<BodyOutline>(*keys_[i].component);
    meets_.assign(n, 0);
    holds_.assign(n * n, 0);
    any_ = false;
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = a + 1; b < n; ++b) {
            const Key& ka = keys_[a];
            const Key& kb = keys_[b];
            if (!ka.medium || !kb.medium || !ka.boxed || !kb.boxed || !BoxesMeet(ka.box, kb.box))
                continue;
            const BodyOutline& A = *outlines_[a];
            const BodyOutline& B = *outlines_[b];
            const HReal tolerance = kContact * std::max(A.Size(), B.Size());
            const Tally bInA = OutlineAgainst(B, A, tolerance);
            const Tally aInB = OutlineAgainst(A, B, tolerance);
            // Bodies that touch at a single point (a face on a vertex) do not meet: a ray
            // beside the point passes through the air between them.
            const bool shared = bInA.on >= 2 || aInB.on >= 2;
            const bool aHoldsB = bInA.inside > 0 && bInA.outside == 0;
            const bool bHoldsA = aInB.inside > 0 && aInB.outside == 0;
            const bool overlap =
                (bInA.inside > 0 && bInA.outside > 0) || (aInB.inside > 0 && aInB.outside > 0);
            if (!(shared || aHoldsB || bHoldsA || overlap)) continue;
            meets_[a] = meets_[b] = 1;
            any_ = true;
            if (aHoldsB) holds_[a * n + b] = 1;
            if (bHoldsA) holds_[b * n + a] = 1;
        }
}

void SceneMedia::Holding(HReal x, HReal y, std::vector<char>& inside) const {
    inside.assign(static_cast<std::size_t>(count_), 0);
    for (int i = 0; i < count_; ++i)
        if (Meets(i))
            inside[static_cast<std::size_t>(i)] =
                outlines_[static_cast<std::size_t>(i)]->Holds(x, y) ? 1 : 0;
}

int SceneMedia::Innermost(const std::vector<char>& inside) const {
    const int n = std::min(count_, static_cast<int>(inside.size()));
    for (int c = 0; c < n; ++c) {
        if (!inside[static_cast<std::size_t>(c)]) continue;
        bool holdsAnother = false;
        for (int d = 0; d < n && !holdsAnother; ++d)
            holdsAnother = d != c && inside[static_cast<std::size_t>(d)] && Holds(c, d);
        if (!holdsAnother) return c;
    }
    return -1;
}
