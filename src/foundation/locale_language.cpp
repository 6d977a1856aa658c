// SPDX-License-Identifier: GPL-3.0-or-later
#include "foundation/locale_language.h"

#include <cstdlib>

std::string LanguageOfLocale(const std::string& locale) {
    // The language is what stands before the territory, the code set and the modifier.
    const std::string language = locale.substr(0, locale.find_first_of("_.@"));
    if (language.empty() || language == "C" || language == "POSIX" || language == "ru") return "ru";
    return "en";
}

std::string LocaleLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return LanguageOfLocale(value);
    }
    return LanguageOfLocale({});
}
