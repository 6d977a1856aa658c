// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The focus of the last bundle, colour by colour, after the last component it met.
//
// Conventions:
// - Only free rays count: those that left the last component (RayEnd::Free). A ray is taken
//   along the line of its final segment, from the point where it left.
// - The axis of a colour is its central ray as it leaves: the point where ray 0 left and its
//   unit direction. Without a free ray 0, the middle pair stands in: the free rays -k and +k
//   of the least k, the axis running through the middle of their points of leaving along the
//   mean of their directions. A colour without either has no axis and no focus.
// - Positions ("along") are signed distances along the axis direction from the axis point,
//   of the foot of a point on the axis: positive is downstream. Behind a lens's last vertex
//   they are back focal distances; in front of a mirror, distances from its vertex.
// - Neighbouring rays are free rays of consecutive indices (i, i + 1). Pairs are ranked by
//   how far their middle index lies from 0. The paraxial focus is the mean crossing of the
//   nearest rank (for a full bundle (-1, 0) and (0, 1): the points where rays -1 and +1
//   cross the axis); none when those pairs leave parallel, even if outer pairs cross. The
//   outer focus is the mean crossing of the farthest rank that crosses.
// - Longitudinal spherical aberration: outer minus paraxial position; negative when the outer
//   rays focus nearer, as a biconvex lens does. None when only one rank crosses. The outer
//   pairs cross near the caustic, off the axis; the textbook's marginal figure is given
//   beside it: the mean of the points where the outermost free rays on either side (the
//   largest |index|, beyond the paraxial rays) cross the axis, minus the paraxial position.
// - Longitudinal chromatic aberration: every colour's paraxial focus taken along the axis of
//   the lowest colour number that has one; the difference is that of the highest colour
//   number minus the lowest, negative when violet focuses nearer than red.
// - A parallel bundle is one whose rays all start in the same direction. For it each colour
//   has a principal plane: where the lines of a paraxial ray going in and coming out cross
//   (the mean over the rays of the paraxial rank other than the axis ray), taken along the
//   axis; the effective focal length is the paraxial focus's position minus the principal
//   plane's, positive for a converging lens or a concave mirror.
// - Nothing here is ever NaN or infinite: a value that cannot be had is absent, and a colour
//   without a paraxial focus says why.

#include <optional>
#include <vector>

#include "foundation/records.h"
#include "trace/focus_rays.h"

enum class FocusStatus {
    Found,       // the paraxial focus is there
    NoFreeRays,  // no ray of this colour left the last component
    NoAxis,      // neither ray 0 nor a pair -k, +k is free
    TooFewRays,  // no two free rays of consecutive indices
    NoCrossing,  // the neighbouring free rays nearest the axis leave parallel, or would
                 // cross beyond the reals
};

// A point near the axis, in world coordinates, with its position along the axis.
struct AxisPoint {
    HReal X = 0, Y = 0;
    HReal along = 0;
};

// Where leaving rays cross.
struct FocusPoint : AxisPoint {
    // Both rays reach it going forward; false for a virtual point, where only the backward
    // extensions of the leaving rays meet (a diverging lens, a convex mirror).
    bool real = false;
};

struct FocusAxis {
    HReal X = 0, Y = 0;    // where the central ray left, or the middle of the middle pair
    HReal DX = 0, DY = 0;  // unit direction, downstream
    bool middlePair = false;
};

// Where the free rays `lower` and `lower + 1` cross.
struct PairCrossing {
    int lower = 0;
    FocusPoint point;
};

struct ColorFocus {
    int color = 0;
    int rays = 0;      // rays of this colour traced
    int freeRays = 0;  // of them, those that left the last component
    FocusStatus status = FocusStatus::NoFreeRays;
    std::optional<FocusAxis> axis;
    std::vector<PairCrossing> crossings;  // by increasing index
    std::optional<FocusPoint> paraxial;
    std::optional<FocusPoint> outer;
    std::optional<HReal> sphericalAberration;  // outer minus paraxial along the axis
    std::optional<FocusPoint> marginal;        // the outermost rays meet the axis
    std::optional<HReal> marginalAberration;   // marginal minus paraxial along the axis
    std::optional<HReal> nearest, farthest;    // extreme crossing positions along the axis
    // A parallel bundle only.
    std::optional<AxisPoint> principalPlane;
    std::optional<HReal> focalLength;
};

struct ChromaticPosition {
    int color = 0;
    HReal along = 0;  // along the reference colour's axis
};

struct ChromaticFocus {
    int referenceColor = 0;                    // whose axis the positions are taken along
    std::vector<ChromaticPosition> positions;  // by colour number
    int fromColor = 0, toColor = 0;            // the lowest and the highest colour number
    HReal difference = 0;                      // toColor's position minus fromColor's
};

struct BundleFocus {
    bool parallel = false;
    std::vector<ColorFocus> colors;           // every colour traced, by colour number
    std::optional<ChromaticFocus> chromatic;  // two colours or more with a paraxial focus
};

BundleFocus AnalyseFocus(const std::vector<FocusRay>& rays);
