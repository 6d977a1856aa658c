// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Вид" → "Нормали и углы": at every hit of the ray chosen in the inspector, the line of the
// normal dashed through the hit point, and arcs from it to the arriving and to the leaving
// ray, each with its angle in degrees — the angles the inspector lists. Painted over the
// canvas in pixels, so that it reads alike at every zoom; never into the canvas image.

#include <QPointF>
#include <QRect>
#include <functional>

#include "trace/ray_path.h"

class QPainter;

// `mashtabX` and `mashtabY` are the root's scales, as for the ray's mark.
void PaintHitAngles(QPainter& p, const RayPath& path, HReal mashtabX, HReal mashtabY, QRect canvas,
                    const std::function<QPointF(QPointF)>& toPixel);
