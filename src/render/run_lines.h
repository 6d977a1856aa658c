// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lines of a run of paths, cut ahead for one device in one piece and in order, without
// those a later line of the run paints over (the very same ends): a bundle's neighbouring
// rays, rounded to pixels, mostly repeat one another's lines, and the lines painted over need
// not travel to the painting at all. Painting the run's lines so made sets every pixel as
// painting each path's lines in turn does.

#include "render/cut_lines.h"
#include "trace/ray_path.h"

class TLumoApp;
class ViewTransform;

// paths[0, count), those with traced[i] true, at `view`, cut as `cutter` cuts them, into
// `out`. When the cutter does not keep the lines of some path's pen itself, `out` is left
// empty with device 0: the paths are then drawn one by one.
void MakeRunLines(const TLumoApp& App, const ViewTransform& view, const LineCutter& cutter,
                  const RayPath* paths, const char* traced, int count, CutLines& out);
