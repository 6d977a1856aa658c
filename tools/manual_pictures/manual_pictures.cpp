// SPDX-License-Identifier: GPL-3.0-or-later
// manual-pictures LANG EXAMPLES_FOLDER OUTPUT_FOLDER: the pictures of the window for the manual and
// the AppStream screenshots, made from the examples on Qt's offscreen platform: each example opened
// as the command line opens it, its bundle launched, the window grabbed as PNG.

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QThread>
#include <cstdio>
#include <string>

#include "foundation/language.h"
#include "persistence/ray_file.h"
#include "persistence/text_file.h"
#include "trace/ray_bundle.h"
#include "ui/element_list_dock.h"
#include "ui/focus_dock.h"
#include "ui/main_window.h"

namespace {

struct Shot {
    const char* file;     // the picture's name
    const char* example;  // the example, scene and bundle
    bool docks;           // the focus readout and the element list beside the canvas
};

constexpr Shot kShots[] = {
    {"prism.png", "prism_dispersion", false},
    {"docks.png", "lens_focus", true},
    {"mirror.png", "mirror_focus", false},
    {"telescope.png", "telescope", false},
};

// Lets the window lay itself out and a launch run to its end.
void Settle(TWin& window) {
    QElapsedTimer clock;
    clock.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    } while ((window.Launcher().Tracing() || clock.elapsed() < 300) && clock.elapsed() < 60000);
}

// The window with the panels that float over it, where they stand.
QImage WindowPicture(TWin& window) {
    QImage picture = window.grab().toImage();
    QPainter painter(&picture);
    for (QDockWidget* dock : window.findChildren<QDockWidget*>())
        if (dock->isVisible() && dock->isFloating())
            painter.drawPixmap(dock->geometry().topLeft() - window.geometry().topLeft(),
                               dock->grab());
    return picture;
}

bool Take(const Shot& shot, const QString& examples, const QString& folder) {
    const QString base = examples + QLatin1Char('/') + QLatin1String(shot.example);
    IoError();
    FlagSave = true;
    RP = StartRayParm();
    FileName = (base + QStringLiteral(".lum")).toStdString();
    if (!LoadRayFile((base + QStringLiteral(".RAY")).toStdString(), RP)) {
        std::fprintf(stderr, "manual-pictures: %s.RAY does not load\n", shot.example);
        return false;
    }
    TWin window;
    window.resize(1100, 720);
    window.show();
    Settle(window);
    window.StartRay();
    Settle(window);
    if (shot.docks) {
        // As the menu "Вид" opens them, after the launch they read.
        window.FocusReadout().toggleViewAction()->trigger();
        window.ElementList().toggleViewAction()->trigger();
        Settle(window);
    }
    const QString path = folder + QLatin1Char('/') + QLatin1String(shot.file);
    if (!WindowPicture(window).save(path, "PNG")) {
        std::fprintf(stderr, "manual-pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 4) {
        std::fputs("usage: manual-pictures LANG EXAMPLES_FOLDER OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    WindowLanguage language;
    if (!language.Install(args[1])) {
        std::fprintf(stderr, "manual-pictures: no language %s\n", qPrintable(args[1]));
        return 2;
    }
    if (!QDir().mkpath(args[3])) return 1;
    for (const Shot& shot : kShots)
        if (!Take(shot, args[2], args[3])) return 1;
    return 0;
}
