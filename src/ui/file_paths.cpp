// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/file_paths.h"

#include <QDir>

QString ResolvedPath(const QString& name, const QString& folder) {
    if (name.isEmpty()) return {};
    const QDir base(folder.isEmpty() ? QDir::currentPath() : folder);
    return QDir::cleanPath(base.absoluteFilePath(name));
}
