// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a paint device of its own (the SVG stream, the relay onto a printed page) tells its
// painter of itself: a `size` in points, 72 to the inch, one device pixel a point (the
// resolution Qt's SVG generator assumes: it sets the size in millimetres and the text sizes).

#include <QPaintDevice>
#include <QSize>

inline constexpr int kPointsPerInch = 72;

int PointDeviceMetric(QPaintDevice::PaintDeviceMetric metric, QSize size);
