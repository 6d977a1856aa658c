// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Straight lines of the focus analysis: a ray's line, where two of them cross, and how far
// along a third a point lies.

#include <optional>

#include "foundation/records.h"

// Sine of the angle below which two lines count as parallel. A traced direction carries a
// rounding error of about 1e-18; the weakest lens on a bench a few thousand units wide bends
// a ray by far more than 1e-12.
inline constexpr HReal kParallelSine = 1e-12L;

// Through the point (X, Y) along the unit direction (DX, DY).
struct FocusLine {
    HReal X = 0, Y = 0;
    HReal DX = 0, DY = 0;
};

// The line through (x, y) along (v, u); none when the direction has no length or a number is
// not finite.
std::optional<FocusLine> LineThrough(HReal x, HReal y, HReal v, HReal u);

struct LineCrossing {
    HReal X = 0, Y = 0;
    HReal ta = 0, tb = 0;  // signed distances from each line's point along its direction
};

// Where two lines cross; none when they are parallel (kParallelSine) or the crossing lies
// beyond the reals.
std::optional<LineCrossing> Cross(const FocusLine& a, const FocusLine& b);

// Signed distance from the line's point to the foot of (x, y) on it, along its direction.
HReal Along(const FocusLine& line, HReal x, HReal y);
