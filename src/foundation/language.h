// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language of the program's texts: the window's, and lumo-trace's messages and help.
// Russian is the language they are written in; English comes from the translation compiled
// into the program. Qt's own Russian texts (standard buttons, file dialogs, the command line
// parser's words) go with Russian only.

#include <QString>
#include <QStringList>
#include <QTranslator>

// The codes `--lang` takes, the texts' own language first.
QStringList WindowLanguages();

// The answers to a wrong `--lang`, in both languages, since none has been chosen yet.
QString MissingLanguageCode();
QString UnknownLanguage(const QString& code);

// The translators of one language, installed into the application for as long as this
// lives. Install it before the window is built: the window takes its texts as it is built.
class WindowLanguage {
public:
    WindowLanguage() = default;
    WindowLanguage(const WindowLanguage&) = delete;
    WindowLanguage& operator=(const WindowLanguage&) = delete;
    ~WindowLanguage();

    // False for a code that is not one of WindowLanguages(), or an English translation that
    // does not load; Russian without Qt's own Russian texts (not installed) is still Russian.
    bool Install(const QString& code);

private:
    void Remove();

    QTranslator qt_;
    QTranslator own_;
    bool qtInstalled_ = false;
    bool ownInstalled_ = false;
};
