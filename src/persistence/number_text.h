// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The written forms of numbers that the scene file and the dialogs accept.

#include <string_view>

#include "foundation/records.h"

// An optional "+" or "-" followed by decimal digits, nothing else. False when the text is not
// of that form or the value does not fit a long long.
bool ParseInteger(std::string_view text, long long& value);

// An optional sign, decimal digits, optionally "." and more digits, optionally "E" or "e" with
// an optional sign and digits. False when the text is not of that form or the value is not a
// finite extended real. The value is the extended real nearest to the decimal text.
bool ParseReal(std::string_view text, HReal& value);
