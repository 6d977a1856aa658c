// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language of lumo-trace's messages and help: the one the locale asks for (Russian for a
// Russian locale and for C, English for any other), from the window's translation compiled
// into the program.

#include <QTranslator>

class ToolLanguage {
public:
    // Installs the translators of the locale's language into the running core application.
    ToolLanguage();
    ToolLanguage(const ToolLanguage&) = delete;
    ToolLanguage& operator=(const ToolLanguage&) = delete;
    ~ToolLanguage();

private:
    QTranslator own_;
    QTranslator qt_;  // the parser's own words ("Usage", "Options") in Russian
    bool ownInstalled_ = false;
    bool qtInstalled_ = false;
};
