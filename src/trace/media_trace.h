// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A ray through a scene whose media meet (SceneMedia): at every surface of such a medium it
// passes from the medium it is in into the medium on the other side, and where the surfaces
// of two media run together it crosses them once, from the one glass into the other. A
// component that meets no other is asked as in a scene of bodies in air.

#include "scene/group.h"

class TLumoApp;

// What TLumoApp::Result does with a ray whose first hit the root's search found as `first`
// (VecOut may be VecInp), through the media of the scene. The scene must have been settled.
ResultType ResultThroughMedia(TLumoApp& App, const PVec& VecInp, PVec& VecOut,
                              const TGroup::Found& first, TraceContext& ctx);
