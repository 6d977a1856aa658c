// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The construction of an object's image through an ideal thin lens or an ideal mirror, as the
// textbook draws it: three principal rays from the tip of the arrow, through the centre; along
// the axis, then through the focus; through the focus, then along the axis. Each leaves the
// element towards the image's tip, or, for a virtual image, away from it, its extension back
// to it dashed.

#include <vector>

#include "foundation/records.h"
#include "trace/object_image.h"

class TLumoApp;
class TObjectSource;

struct ConstructionLine {
    HReal x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool dashed = false;  // an extension back, or a line the light does not take
};

// The lines of the construction, in the scheme's frame; none unless the object's axis meets
// one ideal element alone and the image is one.
std::vector<ConstructionLine> PrincipalRays(const TLumoApp& App, const TObjectSource& object,
                                            const ObjectImage& image);
