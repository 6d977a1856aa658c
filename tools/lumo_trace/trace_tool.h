// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole run of lumo-trace, apart from main: parse, load, trace, write.

#include <string>
#include <vector>

// Exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFile = 1;   // a file cannot be read or written
inline constexpr int kExitUsage = 2;  // bad command line
inline constexpr int kExitFatal = 3;  // an inconsistency of the program's own data

int RunTraceTool(const std::vector<std::string>& args);
