// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's command line: the options --help, --version and --lang, and the files to open
// at start (see startup.h), read with QCommandLineParser.

#include <QString>
#include <QStringList>

struct WindowCommandLine {
    bool help = false;
    bool version = false;
    QString language;   // a code of WindowLanguages(): --lang's, or the locale's without it
    QStringList files;  // the arguments that are no options, in their order
    QString error;      // what is wrong, for standard error; empty when nothing is
};

// `arguments` as main receives them, the program first; `localeLanguage` is the language
// when --lang is not given. Before the application object exists the platform's own
// options (-platform, -style, ...) are still among the arguments and Qt takes them later, so
// an option unknown here is an error only once `platformOptionsTaken`.
WindowCommandLine ParseWindowCommandLine(const QStringList& arguments,
                                         const QString& localeLanguage, bool platformOptionsTaken);

// The text of --help in the language whose translators are installed: every option, the
// files, how the language is chosen and the exit codes.
QString WindowHelpText();

// Exit codes of the window's program.
inline constexpr int kWindowExitOk = 0;      // the window was closed; help or version printed
inline constexpr int kWindowExitOutput = 1;  // the standard output cannot be written
inline constexpr int kWindowExitUsage = 2;   // a bad command line, a translation that fails
