// SPDX-License-Identifier: GPL-3.0-or-later
// The language the locale asks for, when the command line names none.

#include "foundation/locale_language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

struct LocaleCase {
    const char* all;
    const char* messages;
    const char* lang;
    const char* language;
};

// Sets the three variables for one case and puts the old values back after it.
class LocaleEnvironment {
public:
    LocaleEnvironment() {
        for (int i = 0; i < 3; ++i)
            if (const char* v = std::getenv(kNames[i])) saved_[i] = v;
    }
    ~LocaleEnvironment() {
        for (int i = 0; i < 3; ++i) Set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    }
    static void Set(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};

private:
    std::optional<std::string> saved_[3];
};

TEST(LocaleLanguageTest, RussianForRussianAndTheCLocaleEnglishForAnyOther) {
    const LocaleCase cases[] = {
        {nullptr, nullptr, nullptr, "ru"},  // nothing set: the C locale
        {nullptr, nullptr, "C", "ru"},
        {nullptr, nullptr, "C.UTF-8", "ru"},
        {nullptr, nullptr, "POSIX", "ru"},
        {nullptr, nullptr, "ru_RU.UTF-8", "ru"},
        {nullptr, nullptr, "ru_UA", "ru"},
        {nullptr, nullptr, "en_US.UTF-8", "en"},
        {nullptr, nullptr, "de_DE@euro", "en"},
        {nullptr, nullptr, "rue_UA", "en"},             // another language that starts alike
        {"en_GB.UTF-8", nullptr, "ru_RU.UTF-8", "en"},  // LC_ALL before LANG
        {nullptr, "ru_RU.UTF-8", "en_US.UTF-8", "ru"},  // LC_MESSAGES before LANG
        {"", "", "fr_FR.UTF-8", "en"},                  // empty ones do not count
        {"C.UTF-8", "de_DE.UTF-8", nullptr, "ru"},
    };
    const LocaleEnvironment restore;
    for (const LocaleCase& c : cases) {
        LocaleEnvironment::Set("LC_ALL", c.all);
        LocaleEnvironment::Set("LC_MESSAGES", c.messages);
        LocaleEnvironment::Set("LANG", c.lang);
        EXPECT_EQ(LocaleLanguage(), c.language)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

}  // namespace
