// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The faint grid under the scene, for reading sizes at any zoom: lines a round number of scene
// units apart (1, 2 or 5 times a power of ten) and never crowded, its step written in the
// lower left corner.

#include <QSize>
#include <QString>

#include "scene/view_transform.h"

class QPainter;

// The grid's step in scene units at this zoom.
HReal GridStep(HReal zoom);
// "Шаг сетки: 50".
QString GridStepText(HReal step);
void PaintGrid(QPainter& painter, const ViewTransform& view, QSize size);
