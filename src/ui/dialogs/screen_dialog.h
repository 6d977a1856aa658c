// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screen's dialog, on the form screen.ui.

#include "scene/screen.h"

class QWidget;

// Length: 1 or 2; S changed only on 1.
int GetScreen(QWidget* A, PScreen& S);
