// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_settings.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString FolderKey(const QString& kind) { return QStringLiteral("folders/") + kind; }

}  // namespace

std::unique_ptr<QSettings> OpenWindowSettings() {
    // Named here, not by the application object: the tests' application has another name.
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("lumo"), QStringLiteral("lumo"));
}

QString LastFolder(const QString& kind) {
    const QString folder = OpenWindowSettings()->value(FolderKey(kind)).toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void RememberFolder(const QString& kind, const QString& chosenPath) {
    if (chosenPath.isEmpty()) return;
    OpenWindowSettings()->setValue(FolderKey(kind), QFileInfo(chosenPath).absolutePath());
}
