// SPDX-License-Identifier: GPL-3.0-or-later
// lumo-trace: traces a bundle of rays through a scene file without a window and writes the
// paths as JSON, or the window's picture as PNG or SVG.

#include <QCoreApplication>
#include <csignal>
#include <string>
#include <vector>

#include "foundation/language.h"
#include "foundation/locale_language.h"
#include "trace_tool.h"

int main(int argc, char** argv) {
    // A file size limit then fails the write, which is told and leaves the old file, instead
    // of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    // Only for the translators of the messages: no event loop runs. The help names the
    // program as it is installed, whatever path it was started by.
    static char name[] = "lumo-trace";
    static char* nameOnly[] = {name, nullptr};
    int one = 1;
    QCoreApplication application(one, nameOnly);
    // The locale's language; without the translation the texts stay Russian, which is still
    // every message.
    WindowLanguage language;
    language.Install(QString::fromStdString(LocaleLanguage()));
    return RunTraceTool(args);
}
