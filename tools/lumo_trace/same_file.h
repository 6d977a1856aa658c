// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether two names on the command line stand for one file: through links, other spellings
// of the same path, or (for files not made yet) the same name in the same folder, also
// through a link that points at it.

#include <string>

bool NameTheSameFile(const std::string& a, const std::string& b);
