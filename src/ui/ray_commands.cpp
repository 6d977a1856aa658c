// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ray_commands.h"

#include <QCoreApplication>
#include <QString>
#include <QWidget>

#include "persistence/ray_file.h"
#include "persistence/text_file.h"
#include "scene/scene_document.h"
#include "scene/scene_root.h"
#include "scene/unstartable_rays.h"
#include "ui/action_history.h"
#include "ui/dialogs/lumo_dialogs.h"
#include "ui/file_dialogs.h"
#include "ui/window_texts.h"

namespace {

const QString kRayPattern = QStringLiteral("*.RAY");

QString RayFileError(const QString& path) {
    return WindowTexts::tr("Ошибка при Работе с  файлом %1").arg(path);
}

}  // namespace

RayCommands::RayCommands(QWidget& window, SceneDocument& doc, ActionHistory& history)
    : QObject(&window), window_(window), doc_(doc), history_(history) {}

int RayCommands::RayDialog() {
    PRayParm work = doc_.Bundle();
    if (RayDial(&window_, work) != 1) return 2;
    history_.ChangeBundle(work, WindowTexts::tr("изменение параметров пучка"));
    TellUnstartable(work);
    return 1;
}

void RayCommands::ReadRay() {
    const QString path = AskOpenPath(&window_, kRayPattern);
    if (path.isEmpty()) return;
    Beep();
    PRayParm work;
    if (!LoadRayFile(path.toStdString(), work)) {
        doc_.Optics().ErrorMessage(RayFileError(path).toStdString());
        return;
    }
    history_.ChangeBundle(work, WindowTexts::tr("чтение файла лучей"));
    TellUnstartable(work);
}

void RayCommands::TellUnstartable(const PRayParm& bundle) {
    // Taken as it is, as every bundle is; what it cannot launch is told.
    const std::string message = UnstartableMessage(bundle);
    if (!message.empty()) doc_.Optics().ErrorMessage(message);
}

void RayCommands::WriteRay() {
    const QString path = AskSavePath(&window_, kRayPattern);
    if (path.isEmpty()) return;
    Beep();
    if (!SaveRayFile(path.toStdString(), doc_.Bundle()))
        doc_.Optics().ErrorMessage(RayFileError(path).toStdString());
}
