// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rays of a bundle that cannot be started: steps or angles so large (read from a ray file,
// typed into the dialog) that a ray's start or direction is beyond the reals. Such a ray has
// no path; the bundle is taken as it is, and the user is told how many of its rays are lost.

#include <cstdint>
#include <string>

#include "foundation/records.h"

// How many of the bundle's rays, every colour counted, have a start or a direction that is
// not finite.
std::int64_t UnstartableRays(const PRayParm& rp);

// What the user is told, in the program's language; empty when every ray starts.
std::string UnstartableMessage(const PRayParm& rp);
