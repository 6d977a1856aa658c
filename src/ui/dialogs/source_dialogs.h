// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialogs of the light sources, on the forms ray_source.ui, beam.ui, point_source.ui and
// object.ui: each 1 or 2, the record changed only on 1.

#include "scene/object_source.h"
#include "scene/ray_sources.h"

class QWidget;

int GetRaySource(QWidget* A, PRaySource& S);
int GetBeam(QWidget* A, PBeam& S);
int GetPointSource(QWidget* A, PPointSource& S);
int GetObjectSource(QWidget* A, PObject& S);
