// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of the menu "&Система" and the questions before unsaved work is lost.

#include "ui/file_commands.h"

#include <QCoreApplication>
#include <QString>
#include <QWidget>
#include <utility>

#include "persistence/text_file.h"
#include "scene/scene_document.h"
#include "scene/scene_load.h"
#include "scene/scene_root.h"
#include "ui/file_dialogs.h"
#include "ui/launch_controller.h"
#include "ui/message_boxes.h"
#include "ui/window_texts.h"

namespace {

const QString kScenePattern = QStringLiteral("*.lum");

}  // namespace

FileCommands::FileCommands(QWidget& window, SceneDocument& doc, LaunchController& launcher,
                           std::function<void()> replaced)
    : QObject(&window),
      window_(window),
      doc_(doc),
      launcher_(launcher),
      replaced_(std::move(replaced)) {}

bool FileCommands::AnswerToSave(YesNoAnswer answer) {
    switch (answer) {
        case YesNoAnswer::No:
            return true;
        case YesNoAnswer::Abandoned:
            return false;
        case YesNoAnswer::Yes:
            break;
    }
    // Yes and then no file written: the scene must not be thrown away.
    return HFileSave();
}

bool FileCommands::ControlFile() {
    if (!doc_.Unsaved()) return true;
    return AnswerToSave(AskYesNoOrAbandon(&window_, WindowTexts::tr("Внимание"),
                                          WindowTexts::tr("Файл не записан .Записать ? "),
                                          QMessageBox::NoIcon));
}

bool FileCommands::CanClose() {
    if (!doc_.Unsaved()) return true;
    const QString text =
        WindowTexts::tr("Файл %1 не записан . Записать ?").arg(QString::fromStdString(doc_.Path()));
    return AnswerToSave(
        AskYesNoOrAbandon(&window_, WindowTexts::tr("Внимание !"), text, QMessageBox::Critical));
}

void FileCommands::FileNew() {
    if (!ControlFile()) return;
    doc_.New();
    replaced_();
    launcher_.RepaintPlain();
}

void FileCommands::FileOpen() {
    if (!ControlFile()) return;
    const QString path = AskOpenPath(&window_, kScenePattern);
    if (path.isEmpty()) {
        launcher_.RepaintPlain();
        return;
    }
    Read(path);
}

void FileCommands::OpenFile(const QString& path) {
    if (!ControlFile()) return;
    Read(path);
}

void FileCommands::Read(const QString& path) {
    Beep();
    // Not opened, the scene stays as it was and the file keeps the chosen path.
    const SceneOpen open = doc_.Open(path.toStdString());
    if (open.replaced) {
        replaced_();
        if (used_) used_(path);
    }
    if (!open.message.empty()) doc_.Optics().ErrorMessage(open.message);
    launcher_.RepaintPlain();
}

bool FileCommands::HFileSave() {
    const QString initial = QString::fromStdString(doc_.Path());
    const QString path = AskSavePath(&window_, kScenePattern, initial);
    if (path.isEmpty()) {
        launcher_.RepaintPlain();
        return false;
    }
    return SaveTo(path);
}

bool FileCommands::Save() {
    // A file that holds no scheme read whole (a picture opened by mistake, a damaged file) is
    // replaced only through the dialog, which asks first.
    if (doc_.Path().empty() || !doc_.FileHoldsScheme()) return HFileSave();
    return SaveTo(QString::fromStdString(doc_.Path()));
}

bool FileCommands::SaveTo(const QString& path) {
    Beep();
    switch (doc_.Save(path.toStdString())) {
        case SaveOutcome::Written:
            if (used_) used_(path);
            launcher_.RepaintPlain();
            return true;
        case SaveOutcome::OpenFailed:
            doc_.Optics().ErrorMessage(WindowTexts::tr("Ошибка при открытии файла").toStdString());
            return false;
        case SaveOutcome::WriteFailed:
            break;
    }
    doc_.Optics().ErrorMessage(WindowTexts::tr("Ошибка при Записи в файл").toStdString());
    launcher_.RepaintPlain();
    return false;
}
