// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of the menu "Лучи": launching the bundle, its dialog and its files.

#include "persistence/ray_file.h"
#include "persistence/text_file.h"
#include "ui/dialogs/lumo_dialogs.h"
#include "ui/file_dialogs.h"
#include "ui/launch_controller.h"
#include "ui/main_window.h"

namespace {

const QString kRayPattern = QStringLiteral("*.RAY");

QString RayFileError(const QString& path) {
    return TWin::tr("Ошибка при Работе с  файлом %1").arg(path);
}

}  // namespace

void TWin::StartRay() { launcher_->Launch(); }

int TWin::RayDialog() {
    PRayParm work = doc_->Bundle();
    if (RayDial(this, work) != 1) return 2;
    history_->ChangeBundle(work, tr("изменение параметров пучка"));
    return 1;
}

void TWin::ReadRay() {
    const QString path = AskOpenPath(this, kRayPattern);
    if (path.isEmpty()) return;
    Beep();
    PRayParm work;
    if (!LoadRayFile(path.toStdString(), work)) {
        App->ErrorMessage(RayFileError(path).toStdString());
        return;
    }
    history_->ChangeBundle(work, tr("чтение файла лучей"));
}

void TWin::WriteRay() {
    const QString path = AskSavePath(this, kRayPattern);
    if (path.isEmpty()) return;
    Beep();
    if (!SaveRayFile(path.toStdString(), doc_->Bundle()))
        App->ErrorMessage(RayFileError(path).toStdString());
}
