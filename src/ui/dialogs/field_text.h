// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts that dialog fields show for numbers, and the numbers read back from them.

#include <QString>

#include "foundation/records.h"

// Fixed form with the given decimals, rounded at the last decimal with halves away from zero,
// "-" for a negative value, blanks in front up to width. Never cut: a field shows the whole
// number. A value that is not finite gives its C name ("inf", "nan"), which reads as no number.
QString RealText(HReal value, int decimals, int width);

// Decimal digits, "-" when negative, blanks in front up to width.
QString IntegerText(long long value, int width);

// The number forms of the scene file, with blanks around the number ignored and a decimal
// comma read as a decimal point. False when the text is still not such a number.
bool ReadRealText(const QString& text, HReal& value);
bool ReadIntegerText(const QString& text, long long& value);
