// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's usual keys and commands beside the menu's own items: Ctrl+N, Ctrl+O and
// Ctrl+Shift+S on "Новая схема", "Считать файл" and "Записать файл"; "Записать" (Ctrl+S),
// "Недавние файлы" and "Выход" (Ctrl+Q) under "Система"; "Удалить элемент" (Delete) under
// "Правка" for the element chosen in the element list; and the window's title naming the
// scheme's file and whether it changed.

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class TWin;

class DesktopCommands : public QObject {
public:
    // The title the window has now is its own caption, which the file's name follows.
    explicit DesktopCommands(TWin& win);

    // After the first items of "Система": "Записать" and "Недавние файлы".
    void AddFileItems(QMenu& system);
    // Last in "Система": "Выход".
    void AddExitItem(QMenu& system);
    // At the end of "Правка": "Удалить элемент".
    void AddEditItems(QMenu& edit);

    QAction* SaveAction() const { return save_; }
    QAction* ExitAction() const { return exit_; }
    QAction* DeleteAction() const { return delete_; }
    QMenu* RecentMenu() const { return recent_; }

    // The scheme's file was opened or written: it is the newest recent file.
    void FileUsed(const QString& path);
    // The title after the scheme's file or its changed state may have changed.
    void RefreshTitle();

private:
    void FillRecent();
    void OpenRecent(const QString& path);
    // A command may start: no trace, no drag, no other command under way.
    bool Free() const;

    TWin& win_;
    QString title_;
    QAction* save_ = nullptr;
    QAction* exit_ = nullptr;
    QAction* delete_ = nullptr;
    QMenu* recent_ = nullptr;
};
