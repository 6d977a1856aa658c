// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The aperture's dialog, on the form aperture.ui.

#include "scene/aperture.h"

class QWidget;

// Length and opening: 1 or 2; S changed only on 1.
int GetAperture(QWidget* A, PAperture& S);
