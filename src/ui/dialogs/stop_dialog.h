// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stop's dialog, on the form stop.ui.

#include "scene/stop.h"

class QWidget;

// Length: 1 or 2; S changed only on 1.
int GetStop(QWidget* A, PStop& S);
