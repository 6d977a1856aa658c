// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The set-up both fuzz targets share: fatal errors that count as crashes, and a broken promise
// reported as one. The inputs are read from memory; nothing is written to the disk.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/fatal_error.h"

namespace fuzz_main {

// A fatal error ends the program: for a fuzzer that is a crash to report, not an exit.
[[noreturn]] inline void AbortOnFatalError(const std::string& message) {
    std::fprintf(stderr, "fatal error: %s\n", message.c_str());
    std::abort();
}

inline void SetUp() {
    SetFatalErrorHandler([](const std::string& m) { AbortOnFatalError(m); });
}

inline void Report(const std::string& problem) {
    if (problem.empty()) return;
    std::fprintf(stderr, "broken: %s\n", problem.c_str());
    std::abort();
}

}  // namespace fuzz_main
