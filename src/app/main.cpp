// The program: start values, the application " Lumo " speaking Russian, the main window.

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "persistence/text_file.h"
#include "ui/fatal_error_box.h"
#include "ui/main_window.h"
#include "ui/startup.h"

int main(int argc, char* argv[]) {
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

    FileName = SceneFileArgument(QApplication::arguments());

    TWin window;
    window.showMaximized();
    return QApplication::exec();
}
