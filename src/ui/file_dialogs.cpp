// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/file_dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>

#include "ui/file_paths.h"
#include "ui/window_settings.h"

namespace {

// Where this file's texts are found among the translations.
struct FileDialogs {
    Q_DECLARE_TR_FUNCTIONS(FileDialogs)
};

QString PngFilter() { return FileDialogs::tr("Рисунок PNG (*.png)"); }
QString SvgFilter() { return FileDialogs::tr("Рисунок SVG (*.svg)"); }

// Scenes, bundles and pictures each open in the folder their own dialog chose last.
QString FolderKind(const QString& pattern) {
    return pattern.endsWith(QStringLiteral(".lum")) ? QStringLiteral("scene")
                                                    : QStringLiteral("bundle");
}

QString Ask(QWidget* owner, QFileDialog::AcceptMode mode, const QString& pattern,
            const QString& initial) {
    QFileDialog dialog(owner);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Saving over a file that exists asks first (Qt's own question); No keeps the dialog open.
    dialog.setAcceptMode(mode);
    // A name that does not exist is handed back too: the command reports that it cannot open it.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(pattern);
    dialog.setDefaultSuffix(pattern.mid(pattern.indexOf('.') + 1));
    if (!initial.isEmpty()) {
        // A relative name with a folder ("sub/x.lum") would be taken as a name in the
        // dialog's own folder: the dialog starts in the folder the name means.
        const QFileInfo start(ResolvedPath(initial));
        dialog.setDirectory(start.absolutePath());
        dialog.selectFile(start.fileName());
    } else if (const QString last = LastFolder(FolderKind(pattern)); !last.isEmpty()) {
        dialog.setDirectory(last);
    }
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return {};
    RememberFolder(FolderKind(pattern), chosen.first());
    return chosen.first();
}

}  // namespace

QString AskOpenPath(QWidget* owner, const QString& pattern) {
    return Ask(owner, QFileDialog::AcceptOpen, pattern, {});
}

QString AskSavePath(QWidget* owner, const QString& pattern, const QString& initial) {
    return Ask(owner, QFileDialog::AcceptSave, pattern, initial);
}

PictureChoice AskPicturePath(QWidget* owner) {
    QFileDialog dialog(owner);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setWindowTitle(FileDialogs::tr("Сохранить рисунок"));
    dialog.setNameFilters({PngFilter(), SvgFilter()});
    dialog.setDefaultSuffix(QStringLiteral("png"));
    const QString kind = QStringLiteral("picture");
    if (const QString last = LastFolder(kind); !last.isEmpty()) dialog.setDirectory(last);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
        dialog.setDefaultSuffix(f == SvgFilter() ? QStringLiteral("svg") : QStringLiteral("png"));
    });
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return {};
    RememberFolder(kind, chosen.first());
    PictureChoice choice;
    choice.path = chosen.first();
    const QString suffix = QFileInfo(choice.path).suffix().toLower();
    if (suffix == QStringLiteral("svg"))
        choice.format = PictureFormat::Svg;
    else if (suffix != QStringLiteral("png") && dialog.selectedNameFilter() == SvgFilter())
        choice.format = PictureFormat::Svg;
    return choice;
}
