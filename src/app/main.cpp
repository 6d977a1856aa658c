// The program: start values, the application " Lumo " speaking Russian (or the language
// `--lang` names), the main window.

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "persistence/text_file.h"
#include "scene/scene_root.h"
#include "ui/fatal_error_box.h"
#include "ui/language.h"
#include "ui/main_window.h"
#include "ui/startup.h"
#include "ui/window_place.h"

namespace {

int PrintVersion() {
    if (std::fputs("lumo " LUMO_VERSION "\n", stdout) >= 0 && std::fflush(stdout) == 0) return 0;
    std::fputs("lumo: не удаётся записать стандартный вывод\n", stderr);
    return 1;
}

// The language is checked before the window system is reached: a wrong one is told on
// standard error and no window opens.
LanguageOption LanguageOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    return TakeLanguageOption(arguments);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Answered before the window system is reached: it needs no display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) return PrintVersion();
    // A file size limit then fails the save, which is told and keeps the old file and the
    // scheme on screen, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    const LanguageOption language = LanguageOf(argc, argv);
    if (!language.error.isEmpty()) {
        std::fprintf(stderr, "lumo: %s\n", language.error.toLocal8Bit().constData());
        return 2;
    }

    // The tables, the pass limit, the ray pen, the bundle, the file state and the element
    // buffers have their start values before main runs.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral(" Lumo "));

    WindowLanguage translations;
    if (!translations.Install(language.code)) {
        const QByteArray code = language.code.toLocal8Bit();
        std::fprintf(stderr,
                     "lumo: перевод «%s» не загружается\nthe translation \"%s\" does not load\n",
                     code.constData(), code.constData());
        return 2;
    }

    InstallFatalErrorBox();

    const StartupFiles start =
        StartupFileArguments(TakeLanguageOption(QApplication::arguments()).rest);
    FileName = start.scene;
    std::string bundleError;
    const bool bundleRead = start.bundle.empty() || LoadStartupBundle(start.bundle, bundleError);

    TWin window;
    if (!bundleRead)
        QTimer::singleShot(0, &window, [&] { window.Scene().ErrorMessage(bundleError); });
    SetNormalPlace(window);
    window.showMaximized();
    return QApplication::exec();
}
