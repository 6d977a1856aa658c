#pragma once
// Whether two names on the command line stand for one file: through links, other spellings
// of the same path, or (for files not made yet) the same name in the same folder.

#include <string>

bool NameTheSameFile(const std::string& a, const std::string& b);
