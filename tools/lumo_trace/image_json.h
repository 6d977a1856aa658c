// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The image readout of lumo-trace --image: one JSON array, an object per object of the scheme.

#include <string>
#include <vector>

#include "trace/object_image.h"

// [{"object":I,"convention":"school"|"cartesian","object_distance":…,"image_distance":…,
// "focal_length":…,"magnification":…,"real":B,"upright":B,"tip":[x,y],"predicted":{…},
// "status":"image"|"parallel"|"no_optics"}, …]: every real with 21 significant digits, null
// where a value cannot be had.
std::string ImageJson(const std::vector<SchemeImage>& images);
