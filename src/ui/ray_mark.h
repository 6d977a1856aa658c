// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mark of the ray chosen in the ray inspector: a broad translucent band along its whole
// drawn path and a ring at every hit. Painted over the canvas image, never into it.

#include <QPointF>
#include <QRect>
#include <functional>

#include "trace/ray_path.h"

class QPainter;

// `mashtabX` and `mashtabY` are the root's scales, which the final segment is drawn with.
void PaintRayMark(QPainter& p, const RayPath& path, HReal mashtabX, HReal mashtabY, QRect canvas,
                  const std::function<QPointF(QPointF)>& toPixel);
