// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which kept ray a click on the canvas means: the one whose drawn line passes nearest the
// pixel, within a few pixels, measured in pixels at the canvas's view so that it works alike
// at every zoom.

#include <cstddef>
#include <optional>

#include "foundation/records.h"
#include "scene/view_transform.h"
#include "trace/kept_bundle.h"

// A click counts as on a line this near, in pixels.
inline constexpr double kPickPixels = 4;

// The index in `bundle` of the ray drawn nearest the pixel (px, py), if one comes within
// `pixels`; on a tie the one drawn last, which lies on top. `mashtabX` and `mashtabY` are the
// root's scales, which it draws every point with (and the final segment of a free or missed
// ray is divided by).
std::optional<std::size_t> PickRay(const KeptBundle& bundle, const ViewTransform& view,
                                   HReal mashtabX, HReal mashtabY, double px, double py,
                                   double pixels = kPickPixels);

// The distance in pixels from (px, py) to the segment (ax, ay)–(bx, by), all in pixels.
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by);
