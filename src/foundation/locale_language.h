// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language of the texts when the command line names none: the one the user's locale asks
// for messages in. Russian is the program's own language: a Russian locale and the plain C
// (POSIX) locale get it, any other locale English.

#include <string>

// "ru" or "en" for a locale name as LC_ALL, LC_MESSAGES or LANG hold it ("ru_RU.UTF-8",
// "C.UTF-8", "de_DE@euro"; empty is the C locale).
std::string LanguageOfLocale(const std::string& locale);

// The language of the environment's locale for messages: the first of LC_ALL, LC_MESSAGES
// and LANG that is set and not empty decides, as the C library decides.
std::string LocaleLanguage();
