// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialogs of the lens and of the spherical mirror, on the forms lens.ui and sfer_mirror.ui.

#include "foundation/records.h"

class QWidget;

// Lens: 1 or 2; S changed only on 1.
int GetHLens(QWidget* A, PLensBuf& S);

// Spherical mirror: 1 or 2; S changed only on 1.
int GetHSferMirror(QWidget* A, PHSferMirror& S);
