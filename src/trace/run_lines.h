#pragma once
// The lines of a run of paths, cut ahead for one device, gathered in one piece and in order
// without those a later line of the run paints over (the very same ends): a bundle's
// neighbouring rays, rounded to pixels, mostly repeat one another's lines, and the lines
// painted over need not travel to the painting at all. Painting the run's lines so gathered
// sets every pixel as painting each path's lines in turn does.

#include "scene/drawing_surface.h"
#include "trace/ray_path.h"

// paths[0, count), those with traced[i] true, each cut by the same cutter into its `cut`;
// `out` gets their lines. When a path's lines were not cut, or not for the device of the
// others, `out` is left empty with device 0: the paths are then drawn one by one.
void GatherRunLines(const RayPath* paths, const char* traced, int count, CutLines& out);
