// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the optics put the image of an object, worked out from the paraxial rays about its
// axis: pairs of rays a hair off the axis, on either side, give the system's ray-transfer
// matrix from the plane of the object to the plane of the last surface the axis meets, and from
// it the principal planes, the focal length, the image and its magnification. The distances
// are taken along the light: after a mirror, along the way the light goes back, so a mirror
// reads as a lens would in the unfolded system. The scene is only read.

#include <optional>
#include <vector>

#include "foundation/records.h"

class TLumoApp;
class TObjectSource;

// How distances are signed. School: 1/F = 1/d + 1/f, d and f positive for a real object and a
// real image, F negative for a diverging system. Cartesian: 1/s' - 1/s = 1/f', every distance
// positive along the light, so a real object has s < 0.
enum class SignConvention { School, Cartesian };

struct ImageValues {
    HReal objectDistance = 0;  // from the first principal plane (d, or s)
    HReal imageDistance = 0;   // from the second principal plane (f, or s')
    HReal magnification = 0;   // image height over object height; negative: inverted
};

struct ObjectImage {
    // No image: the object's axis meets no optics, or is stopped, or its rays leave parallel.
    enum class Outcome { Image, NoOptics, Parallel } outcome = Outcome::NoOptics;
    SignConvention convention = SignConvention::School;
    ImageValues measured;
    // What the thin-lens (or mirror) formula gives for the measured object distance and focal
    // length.
    ImageValues predicted;
    HReal focalLength = 0;  // F, or f'; infinite for a system that keeps parallel rays parallel
    bool real = false;      // the outgoing rays meet there, rather than their extensions back
    bool upright = false;
    // In the scheme's frame: where the image of the foot and of the tip lie, and where the
    // axis leaves the last surface (the extensions back start there).
    HReal footX = 0, footY = 0, tipX = 0, tipY = 0;
    HReal leaveX = 0, leaveY = 0;
    // The components the axis meets, in the order it meets them, each once.
    std::vector<int> met;
};

// The image of `object`, a component of App, in the colour that its record switches on first
// (colour 1 if none). App must have been settled since its last change.
ObjectImage ImageOf(TLumoApp& App, const TObjectSource& object, SignConvention convention);

struct SchemeImage {
    int component;  // the object's index among the components
    ObjectImage image;
};
// The images of every object of the scheme, in the scheme's order.
std::vector<SchemeImage> SchemeImages(TLumoApp& App, SignConvention convention);
