// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/outline.h"

#include <cstddef>
#include <memory>

#include "foundation/geometry.h"
#include "scene/group.h"
#include "scene/line_surface.h"

namespace {

// The turn at corner b on the way a -> b -> c: its sign says left or right.
HReal Turn(const POutlineCorner& a, const POutlineCorner& b, const POutlineCorner& c) {
    return (b.X - a.X) * (c.Y - b.Y) - (b.Y - a.Y) * (c.X - b.X);
}

// Sides p1p2 and p3p4 cross at a point inside both.
bool SidesCross(const POutlineCorner& p1, const POutlineCorner& p2, const POutlineCorner& p3,
                const POutlineCorner& p4) {
    const HReal d1 = Turn(p3, p4, p1), d2 = Turn(p3, p4, p2);
    const HReal d3 = Turn(p1, p2, p3), d4 = Turn(p1, p2, p4);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

}  // namespace

POutline OutlineOf(const P4Angle& d) {
    return {{d.X1, d.Y1, d.T1}, {d.X2, d.Y2, d.T2}, {d.X3, d.Y3, d.T3}, {d.X4, d.Y4, d.T4}};
}

PlateShape ShapeOf(const POutline& outline) {
    const std::size_t n = outline.size();
    const auto at = [&](std::size_t k) -> const POutlineCorner& { return outline[k % n]; };
    // Sides that share no corner; of four corners, the two pairs of opposite sides.
    for (std::size_t i = 0; i + 2 < n; ++i)
        for (std::size_t j = i + 2; j < n && (i > 0 || j + 1 < n); ++j)
            if (SidesCross(at(i), at(i + 1), at(j), at(j + 1))) return PlateShape::SelfCrossing;
    bool left = false, right = false;
    for (std::size_t k = 0; k < n; ++k) {
        const HReal t = Turn(at(k), at(k + 1), at(k + 2));
        left = left || t > 0;
        right = right || t < 0;
    }
    return left && right ? PlateShape::Concave : PlateShape::Convex;
}

void InsertSides(TGroup& body, const POutline& outline) {
    const std::size_t n = outline.size();
    for (std::size_t k = 0; k < n; ++k) {
        const POutlineCorner& from = outline[k];
        const POutlineCorner& to = outline[(k + 1) % n];
        const HReal dx = to.X - from.X, dy = to.Y - from.Y;
        if (Eq(dx, 0) && Eq(dy, 0)) continue;
        body.Insert(std::make_unique<TLine>(&body, from.X, from.Y, dx, dy, from.T));
    }
}
