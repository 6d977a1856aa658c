// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scene-file commands of the menu "&Система" and the questions before unsaved work is
// lost.

#include <QObject>
#include <QString>
#include <functional>
#include <utility>

class LaunchController;
class QWidget;
class SceneDocument;
enum class YesNoAnswer;

class FileCommands : public QObject {
public:
    // `window` parents the dialogs; `replaced` is told when the document holds a whole new
    // scheme.
    FileCommands(QWidget& window, SceneDocument& doc, LaunchController& launcher,
                 std::function<void()> replaced);

    void FileNew();
    void FileOpen();
    // The file at `path` opened as "Считать файл" opens the one chosen (a recent file).
    void OpenFile(const QString& path);
    // True when the scene was written; false when the dialog was cancelled or a step failed.
    bool HFileSave();
    // "Записать": the scheme's own file written without a question; a scheme with no file
    // yet, or whose file holds no scheme read whole, is asked for one as "Записать файл" asks.
    bool Save();
    // Told the path of every file opened or written as the scheme's file.
    void SetFileUsed(std::function<void(const QString&)> used) { used_ = std::move(used); }
    // False when the command that asks must not go on (Yes, then no save; the question
    // left unanswered by Escape or its close button).
    bool ControlFile();
    bool CanClose();

private:
    bool AnswerToSave(YesNoAnswer answer);
    // The file at `path` read as the scheme, whatever came of the question before.
    void Read(const QString& path);
    bool SaveTo(const QString& path);

    QWidget& window_;
    SceneDocument& doc_;
    LaunchController& launcher_;
    std::function<void()> replaced_;
    std::function<void(const QString&)> used_;
};
