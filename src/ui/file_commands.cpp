// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of the menu "&Система" and the questions before unsaved work is lost.

#include <QString>

#include "persistence/text_file.h"
#include "scene/scene_load.h"
#include "scene/scene_root.h"
#include "ui/file_dialogs.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"

namespace {

const QString kScenePattern = QStringLiteral("*.lum");

}  // namespace

bool TWin::ControlFile() {
    if (!doc_->Unsaved()) return true;
    if (!AskYesNo(this, tr("Внимание"), tr("Файл не записан .Записать ? "), QMessageBox::NoIcon))
        return true;
    // Yes and then no file written: the scene must not be thrown away.
    return HFileSave();
}

bool TWin::CanClose() {
    if (!doc_->Unsaved()) return true;
    const QString text =
        tr("Файл %1 не записан . Записать ?").arg(QString::fromStdString(doc_->Path()));
    if (!AskYesNo(this, tr("Внимание !"), text, QMessageBox::Critical)) return true;
    return HFileSave();
}

void TWin::FileNew() {
    if (!ControlFile()) return;
    doc_->New();
    SceneReplaced();
    ReDrawMenu();
}

void TWin::FileOpen() {
    if (!ControlFile()) return;
    const QString path = AskOpenPath(this, kScenePattern);
    if (path.isEmpty()) {
        ReDrawMenu();
        return;
    }
    Beep();
    // Not opened, the scene stays as it was and the file keeps the chosen path.
    const SceneOpen open = doc_->Open(path.toStdString());
    if (open.replaced) SceneReplaced();
    if (!open.message.empty()) App->ErrorMessage(open.message);
    ReDrawMenu();
}

bool TWin::HFileSave() {
    const QString initial = QString::fromStdString(doc_->Path());
    const QString path = AskSavePath(this, kScenePattern, initial);
    if (path.isEmpty()) {
        ReDrawMenu();
        return false;
    }
    Beep();
    switch (doc_->Save(path.toStdString())) {
        case SaveOutcome::Written:
            ReDrawMenu();
            return true;
        case SaveOutcome::OpenFailed:
            App->ErrorMessage(tr("Ошибка при открытии файла").toStdString());
            return false;
        case SaveOutcome::WriteFailed:
            break;
    }
    App->ErrorMessage(tr("Ошибка при Записи в файл").toStdString());
    ReDrawMenu();
    return false;
}
