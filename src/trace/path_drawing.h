#pragma once
// Draws a traced path through the root's drawing surface with exactly the calls the fused
// trace made: the first segment into a component twice (once by the root, once by the
// component through its frame), every segment inside a component once, the final segment of a
// free or missed ray last.

#include "trace/ray_path.h"

class TLumoApp;

void DrawPath(TLumoApp& App, const RayPath& path);
