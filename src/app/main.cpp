// SPDX-License-Identifier: GPL-3.0-or-later
// The program: start values, the application " Lumo " speaking the language `--lang` names or
// the locale asks for, the main window.

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <csignal>
#include <cstdio>

#include "foundation/language.h"
#include "foundation/locale_language.h"
#include "persistence/text_file.h"
#include "scene/scene_root.h"
#include "ui/command_line.h"
#include "ui/fatal_error_box.h"
#include "ui/main_window.h"
#include "ui/startup.h"
#include "ui/window_icon.h"
#include "ui/window_place.h"

namespace {

bool Print(const QByteArray& text) {
    if (std::fputs(text.constData(), stdout) >= 0 && std::fflush(stdout) == 0) return true;
    std::fputs(
        "lumo: не удаётся записать стандартный вывод\n"
        "lumo: cannot write the standard output\n",
        stderr);
    return false;
}

void Complain(const QString& message) {
    std::fprintf(stderr, "lumo: %s\n", message.toLocal8Bit().constData());
}

QStringList ArgumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// The help needs no display: a core application carries the translators of its language.
// The help names the program as it is installed, whatever path it was started by.
int PrintHelp(const QString& language) {
    static char name[] = "lumo";
    static char* nameOnly[] = {name, nullptr};
    int one = 1;
    QCoreApplication core(one, nameOnly);
    WindowLanguage translations;
    translations.Install(language);  // a failed translation leaves the Russian text
    return Print(WindowHelpText().toLocal8Bit()) ? kWindowExitOk : kWindowExitOutput;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Help, version and a wrong language are answered before the window system is reached:
    // they need no display.
    const QString locale = QString::fromStdString(LocaleLanguage());
    const WindowCommandLine early = ParseWindowCommandLine(ArgumentsOf(argc, argv), locale, false);
    if (early.version) return Print("lumo " LUMO_VERSION "\n") ? kWindowExitOk : kWindowExitOutput;
    if (early.help) return PrintHelp(early.error.isEmpty() ? early.language : locale);
    if (!early.error.isEmpty()) {
        Complain(early.error);
        return kWindowExitUsage;
    }
    // A file size limit then fails the save, which is told and keeps the old file and the
    // scheme on screen, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);

    // The tables, the pass limit, the ray pen, the bundle, the file state and the element
    // buffers have their start values before main runs.
    QApplication app(argc, argv);
    // The name is the window's class for the window manager (WM_CLASS) and, with the desktop
    // entry's name, its id under Wayland: the desktop finds the entry and the icon by it.
    QApplication::setApplicationName(QStringLiteral("lumo"));
    QGuiApplication::setDesktopFileName(QStringLiteral("lumo"));
    QApplication::setWindowIcon(WindowIcon());

    WindowLanguage translations;
    if (!translations.Install(early.language)) {
        const QByteArray code = early.language.toLocal8Bit();
        std::fprintf(stderr,
                     "lumo: перевод «%s» не загружается\nthe translation \"%s\" does not load\n",
                     code.constData(), code.constData());
        return kWindowExitUsage;
    }
    // Qt has taken its own options out of the arguments by now: what is left unknown is wrong.
    const WindowCommandLine line =
        ParseWindowCommandLine(QApplication::arguments(), early.language, true);
    if (!line.error.isEmpty()) {
        Complain(line.error);
        std::fputs(QCoreApplication::translate("CommandLine", "Справка: lumo --help\n")
                       .toLocal8Bit()
                       .constData(),
                   stderr);
        return kWindowExitUsage;
    }

    InstallFatalErrorBox();

    const StartupFiles start =
        StartupFileArguments(QStringList{QApplication::arguments().value(0)} + line.files);
    FileName = start.scene;
    std::string bundleError;
    if (!start.bundle.empty()) LoadStartupBundle(start.bundle, bundleError);

    TWin window;
    if (!bundleError.empty())
        QTimer::singleShot(0, &window, [&] { window.Scene().ErrorMessage(bundleError); });
    if (window.PlaceRestored()) {
        window.show();
    } else {
        SetNormalPlace(window);
        window.showMaximized();
    }
    return QApplication::exec();
}
