// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text "%#.21Lg" gives an extended real, written without printf for the reals a trace
// mostly has: printf and to_chars take about half a microsecond for each one, and a ray's JSON
// holds a dozen of them.

#include <string>

// Appends v as "%#.21Lg" writes it and returns true, when 2^-60 <= |v| < 2^63; otherwise
// appends nothing and returns false.
bool AppendTwentyOneDigits(std::string& out, long double v);
