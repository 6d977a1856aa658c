// The program: start values, the application " Lumo " speaking Russian, the main window.

#include <QApplication>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "persistence/text_file.h"
#include "scene/scene_root.h"
#include "ui/fatal_error_box.h"
#include "ui/main_window.h"
#include "ui/startup.h"
#include "ui/window_place.h"

namespace {

int PrintVersion() {
    if (std::fputs("lumo " LUMO_VERSION "\n", stdout) >= 0 && std::fflush(stdout) == 0) return 0;
    std::fputs("lumo: не удаётся записать стандартный вывод\n", stderr);
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Answered before the window system is reached: it needs no display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) return PrintVersion();
    // A file size limit then fails the save, which is told and keeps the old file and the
    // scheme on screen, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);

    // The tables, the pass limit, the ray pen, the bundle, the file state and the element
    // buffers have their start values before main runs.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral(" Lumo "));

    // Standard buttons and the file dialogs speak Russian whatever the locale.
    QTranslator qtTranslations;
    if (qtTranslations.load(QStringLiteral("qtbase_ru"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslations);

    InstallFatalErrorBox();

    const StartupFiles start = StartupFileArguments(QApplication::arguments());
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
