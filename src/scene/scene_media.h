// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which components of a scene are media that meet another: two that share a stretch of
// surface (a cemented doublet, a plate face on another's face), overlap, or one of which holds
// the other (a lens in a water tank, a bubble in a block). Worked out once whenever the
// components or their places change. A scene in which none meet is traced as a set of
// bodies of glass in air; otherwise the medium a ray is in is the innermost component that
// holds it (of two that overlap without one holding the other, the one earlier in the
// scheme's order), air outside all.

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/records.h"
#include "scene/body_geometry.h"
#include "scene/bounding_box.h"

class TGroup;
class Lumo;

class SceneMedia {
public:
    // Brings the relations up to date with the root's components (settled just before).
    void Update(const TGroup& root);

    // Some two media meet.
    bool Any() const { return any_; }
    // Component i is a medium that meets another.
    bool Meets(int i) const { return i >= 0 && i < count_ && meets_[static_cast<std::size_t>(i)]; }
    // Component a holds component b.
    bool Holds(int a, int b) const {
        return holds_[static_cast<std::size_t>(a) * static_cast<std::size_t>(count_) +
                      static_cast<std::size_t>(b)] != 0;
    }
    int Count() const { return count_; }

    // Marks in `inside` (one entry a component) the media that meet another and hold the
    // point (world coordinates).
    void Holding(HReal x, HReal y, std::vector<char>& inside) const;
    // The innermost of the components marked in `inside`, or -1 for none (air).
    int Innermost(const std::vector<char>& inside) const;

    // How near two surfaces must run, relative to the size of the coordinates, to be one
    // interface: far above the rounding of a point worked out to lie on both, far below any
    // gap drawn on purpose.
    static constexpr HReal kContact = 1e-9L;

private:
    // What the relations were worked out from: a component, its surfaces and its place.
    struct Key {
        const TGroup* component = nullptr;
        std::vector<const Lumo*> surfaces;
        bool medium = false;
        bool boxed = false;
        BoundBox box;
        bool operator==(const Key& o) const;
    };
    std::vector<Key> keys_;
    bool known_ = false;
    bool any_ = false;
    int count_ = 0;
    std::vector<std::unique_ptr<BodyOutline>> outlines_;  // of the media, null for the rest
    std::vector<char> meets_;
    std::vector<char> holds_;  // count_ × count_, row a holds column b
};
