// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plane geometry of a component's body as the closed outline of its surfaces, read in
// its master's frame: whether a point lies inside it, how far a point lies from the outline
// and points spread along it. What the media of a scene are worked out from; never on the way
// of a ray through a surface.

#include <vector>

#include "foundation/records.h"

class TGroup;

struct BodyPoint {
    HReal x = 0, y = 0;
};

class BodyOutline {
public:
    // The outline of the body's surfaces as they are now; the body must outlive it.
    explicit BodyOutline(const TGroup& body);

    // The point lies inside: an odd number of the surfaces cross a probe from it, the majority
    // of three probes in directions no outline made by hand lines up with.
    bool Holds(HReal x, HReal y) const;
    // The distance from the point to the nearest surface (a huge value without surfaces).
    HReal DistanceTo(HReal x, HReal y) const;
    // `perSurface` points along each surface, none at a surface's ends (where two surfaces
    // meet, or where two bodies merely touch at a corner or a vertex).
    void Points(int perSurface, std::vector<BodyPoint>& points) const;
    // The largest of the surfaces' ends, centres and radii in the master's frame, at least 1.
    HReal Size() const;

private:
    // One surface in the body's own frame: a segment, or an arc of a circle.
    struct Piece {
        bool arc = false;
        HReal x = 0, y = 0, v = 0, u = 0;             // segment from (x, y) along (v, u)
        HReal xc = 0, yc = 0, r = 0, a0 = 0, a1 = 0;  // arc about (xc, yc) from angle a0 to a1
    };
    static bool OnArc(const Piece& p, HReal x, HReal y);
    static int Crossings(const Piece& p, HReal x, HReal y, HReal dv, HReal du);
    static HReal Distance(const Piece& p, HReal x, HReal y);

    const TGroup* body_;
    std::vector<Piece> pieces_;
};
