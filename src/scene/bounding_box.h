#pragma once
// Conservative boxes for refusing rays early. In doubles: their margins dwarf the rounding of
// doubles, and double arithmetic is much the faster. A box only ever refuses a ray that the
// exact tests would refuse too.

#include "foundation/records.h"

struct BoundBox {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// Collects points and boxes; Widened() then adds the margin for rounding.
class BoxBuilder {
public:
    void Take(HReal x0, HReal y0, HReal x1, HReal y1);
    void TakePoint(HReal x, HReal y) { Take(x, y, x, y); }
    // The points of the arc of radius r about (xc, yc) between the angles lo and hi (degrees).
    void TakeArc(HReal xc, HReal yc, HReal r, HReal lo, HReal hi);
    void TakeBox(const BoundBox& b) { Take(b.minX, b.minY, b.maxX, b.maxY); }
    bool Empty() const { return !any_; }
    // False when a coordinate lies beyond the doubles.
    bool Widened(BoundBox& out) const;

private:
    bool any_ = false;
    BoundBox box_;
};

// A ray prepared for box tests: the reciprocals of its direction are worked out once.
struct SlabRay {
    double X, Y, invV, invU;
    bool alongY, alongX;  // no x (or no y) component
    explicit SlabRay(const PVec& r);
};

// Whether the ray P + t·D, t ≥ 0, can meet the box, and the least such t (in units of D).
bool SlabReach(const SlabRay& ray, const BoundBox& box, double& tNear);
// The same for a box that holds other boxes: it reaches the ray whenever one of them does.
bool SlabReachHolder(const SlabRay& ray, const BoundBox& box, double& tNear);
