// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialog of the ideal mirror, on the form ideal_mirror.ui.

#include "scene/ideal_elements.h"

class QWidget;

// Ideal mirror: 1 or 2; S changed only on 1.
int GetIdealMirror(QWidget* A, PIdealBuf& S);
