// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialog of the thin lens, on the form thin_lens.ui, and the fields both ideal elements
// share.

#include "scene/ideal_elements.h"

class QLineEdit;
class QWidget;
class TFieldDialog;

// Thin lens: 1 or 2; S changed only on 1.
int GetThinLens(QWidget* A, PIdealBuf& S);

// The focal length (never 0) and the diameter (above 0) of an ideal element.
void BindIdealFields(TFieldDialog& dialog, QLineEdit* focalLength, QLineEdit* diameter,
                     PIdealBuf& work);
