// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plate's dialog, on the form plate.ui.

#include "foundation/records.h"

class QWidget;

// Plate corners, side types and glass: 1 or 2; S changed only on 1.
int Get4Angle(QWidget* A, P4Angle& S);
