// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The round glass's dialog, on the form round.ui.

struct PRoundGlass;
class QWidget;

// Radius, the chord's distance from the centre, the two surface types and the glass: 1 or 2;
// S changed only on 1.
int GetRoundGlass(QWidget* A, PRoundGlass& S);
