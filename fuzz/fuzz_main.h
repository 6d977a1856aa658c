#pragma once
// The set-up both fuzz targets share: a private folder for their files, and fatal errors
// that count as crashes.

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "foundation/fatal_error.h"

namespace fuzz_main {

inline std::string& Folder() {
    static std::string folder;
    return folder;
}

inline void RemoveFolder() {
    std::error_code ec;
    std::filesystem::remove_all(Folder(), ec);
}

// A fatal error ends the program: for a fuzzer that is a crash to report, not an exit.
[[noreturn]] inline void AbortOnFatalError(const std::string& message) {
    std::fprintf(stderr, "fatal error: %s\n", message.c_str());
    std::abort();
}

inline void SetUp() {
    char tmpl[] = "/tmp/lumo-fuzz-XXXXXX";
    if (!mkdtemp(tmpl)) {
        std::perror("mkdtemp");
        std::abort();
    }
    Folder() = tmpl;
    std::atexit(RemoveFolder);
    SetFatalErrorHandler([](const std::string& m) { AbortOnFatalError(m); });
}

inline void Report(const std::string& problem) {
    if (problem.empty()) return;
    std::fprintf(stderr, "broken: %s\n", problem.c_str());
    std::abort();
}

}  // namespace fuzz_main
