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
    if (FlagSave) return true;
    if (!AskYesNo(this, tr("Внимание"), tr("Файл не записан .Записать ? "), QMessageBox::NoIcon))
        return true;
    // Yes and then no file written: the scene must not be thrown away.
    return HFileSave();
}

bool TWin::CanClose() {
    if (FlagSave) return true;
    const QString text =
        tr("Файл %1 не записан . Записать ?").arg(QString::fromStdString(FileName));
    if (!AskYesNo(this, tr("Внимание !"), text, QMessageBox::Critical)) return true;
    return HFileSave();
}

void TWin::FileNew() {
    if (!ControlFile()) return;
    FileName.clear();
    ReplaceScene(std::make_unique<TLumoApp>(canvas_));
    ReDrawMenu();
}

void TWin::FileOpen() {
    if (!ControlFile()) return;
    const QString path = AskOpenPath(this, kScenePattern);
    if (path.isEmpty()) {
        ReDrawMenu();
        return;
    }
    FileName = path.toStdString();
    Beep();
    SceneLoad load = OpenScene(FileName, canvas_);
    if (!load.root) {
        // The scene stays as it was; FileName keeps the chosen path.
        App->ErrorMessage(LoadMessage(load.report));
        ReDrawMenu();
        return;
    }
    ReplaceScene(std::move(load.root));
    if (const std::string message = LoadMessage(load.report); !message.empty())
        App->ErrorMessage(message);
    ReDrawMenu();
}

bool TWin::HFileSave() {
    const QString initial = FileName.empty() ? QString() : QString::fromStdString(FileName);
    const QString path = AskSavePath(this, kScenePattern, initial);
    if (path.isEmpty()) {
        ReDrawMenu();
        return false;
    }
    Beep();
    const std::string previous = FileName;
    FileName = path.toStdString();

    OpFile();
    RewriteFile();
    if (FlagError) {
        App->ErrorMessage(tr("Ошибка при открытии файла").toStdString());
        IoError();
        FileName = previous;
        return false;
    }
    // The probe line proves the file can be written; it is abandoned, so the old file stays
    // untouched until the scene itself has been written whole.
    WriteStr(previous);
    DiscardFile();
    if (FlagError) {
        App->ErrorMessage(tr("Ошибка при открытии файла").toStdString());
        IoError();
        return false;
    }

    App->WriteComp(TextFile::SceneFile());
    CloseFile();
    const bool written = !IoError();
    // What the file now holds is the state the save question compares with; a commit that
    // failed leaves no file holding the scheme.
    if (written)
        doc_->MarkSaved();
    else if (!FlagSave)
        doc_->MarkUnsaved();
    if (!written) App->ErrorMessage(tr("Ошибка при Записи в файл").toStdString());
    ReDrawMenu();
    return written;
}
