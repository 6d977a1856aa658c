// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup.h"

#include <QCoreApplication>

#include "persistence/ray_file.h"
#include "scene/unstartable_rays.h"
#include "trace/ray_bundle.h"
#include "ui/window_texts.h"

namespace {

bool IsRayFile(const QString& name) {
    return name.endsWith(QStringLiteral(".RAY"), Qt::CaseInsensitive);
}

}  // namespace

StartupFiles StartupFileArguments(const QStringList& arguments) {
    const QStringList files = arguments.mid(1);
    StartupFiles start;
    if (files.size() == 1) {
        (IsRayFile(files[0]) ? start.bundle : start.scene) = files[0].toStdString();
    } else if (files.size() == 2 && !IsRayFile(files[0]) && IsRayFile(files[1])) {
        start.scene = files[0].toStdString();
        start.bundle = files[1].toStdString();
    }
    return start;
}

bool LoadStartupBundle(const std::string& path, std::string& message) {
    if (LoadRayFile(path, RP)) {
        message = UnstartableMessage(RP);
        return true;
    }
    // The same message as the command "Прочитать луч" gives.
    message = WindowTexts::tr("Ошибка при Работе с  файлом %1")
                  .arg(QString::fromStdString(path))
                  .toStdString();
    return false;
}
