// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A closed outline of straight sides through any number of corners, each side typed as the
// surface it is: the shape of a body bounded by straight surfaces (the four-sided plate is one).

#include <vector>

#include "foundation/records.h"

class TGroup;

struct POutlineCorner {
    HReal X = 0;
    HReal Y = 0;
    PTypeElement T = 0;  // the type of the side from this corner to the next
};
using POutline = std::vector<POutlineCorner>;

POutline OutlineOf(const P4Angle& d);

// How the corners, in their order, bound a body: a convex outline, one that is concave at a
// corner, or one whose sides cross.
enum class PlateShape { Convex, Concave, SelfCrossing };
PlateShape ShapeOf(const POutline& outline);

// Puts one straight surface into `body` per side, corner by corner from the first; a side
// between two equal corners could neither be met nor aimed at, so it is left out.
void InsertSides(TGroup& body, const POutline& outline);
