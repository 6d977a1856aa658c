// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scene-file commands of the menu "&Система" and the questions before unsaved work is
// lost.

#include <QObject>
#include <functional>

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
    // True when the scene was written; false when the dialog was cancelled or a step failed.
    bool HFileSave();
    // False when the command that asks must not go on (Yes, then no save; the question
    // left unanswered by Escape or its close button).
    bool ControlFile();
    bool CanClose();

private:
    bool AnswerToSave(YesNoAnswer answer);

    QWidget& window_;
    SceneDocument& doc_;
    LaunchController& launcher_;
    std::function<void()> replaced_;
};
