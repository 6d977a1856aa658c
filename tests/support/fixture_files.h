// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Committed text fixtures of today's results: read and compared by the tests, rewritten by
// them instead when LUMO_WRITE_FIXTURES=1 is set (after a change that is meant to move them).

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

inline bool RewritingFixtures() {
    const char* v = std::getenv("LUMO_WRITE_FIXTURES");
    return v && std::string(v) == "1";
}

inline std::optional<std::string> ReadFixture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline bool WriteFixture(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}
