// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The flat mirror's dialog, on the form flat_mirror.ui.

#include "scene/flat_mirror.h"

class QWidget;

// Length and sides: 1 or 2; S changed only on 1.
int GetFlatMirror(QWidget* A, PFlatMirror& S);
