// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/number_text.h"

#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips a run of digits; true when there was at least one.
bool SkipDigits(std::string_view t, std::size_t& i) {
    const std::size_t start = i;
    while (i < t.size() && IsDigit(t[i])) ++i;
    return i > start;
}

void SkipSign(std::string_view t, std::size_t& i) {
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
}

// The reading must not depend on the user's locale: Qt sets it from the environment, and a
// Russian one would take a decimal comma.
locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

}  // namespace

bool ParseInteger(std::string_view text, long long& value) {
    std::size_t i = 0;
    SkipSign(text, i);
    if (!SkipDigits(text, i) || i != text.size()) return false;
    const std::string copy(text);
    errno = 0;
    char* end = nullptr;
    const long long v = strtoll_l(copy.c_str(), &end, 10, CLocale());
    if (errno == ERANGE || end != copy.c_str() + copy.size()) return false;
    value = v;
    return true;
}

bool ParseReal(std::string_view text, HReal& value) {
    std::size_t i = 0;
    SkipSign(text, i);
    if (!SkipDigits(text, i)) return false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!SkipDigits(text, i)) return false;
    }
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        SkipSign(text, i);
        if (!SkipDigits(text, i)) return false;
    }
    if (i != text.size()) return false;
    const std::string copy(text);
    char* end = nullptr;
    const HReal v = strtold_l(copy.c_str(), &end, CLocale());
    if (end != copy.c_str() + copy.size() || !std::isfinite(v)) return false;
    value = v;
    return true;
}
