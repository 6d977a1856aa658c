// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop_commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QUndoStack>

#include "scene/scene_document.h"
#include "ui/commands.h"
#include "ui/element_highlight.h"
#include "ui/main_window.h"
#include "ui/recent_files.h"
#include "ui/window_texts.h"

namespace {}  // namespace

DesktopCommands::DesktopCommands(TWin& win) : QObject(&win), win_(win), title_(win.windowTitle()) {
    if (QAction* a = win.Command(cm_HFileNew)) a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    if (QAction* a = win.Command(cm_HFileOpen)) a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    if (QAction* a = win.Command(cm_HFileSave))
        a->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(&win.History().Stack(), &QUndoStack::indexChanged, this,
            &DesktopCommands::RefreshTitle);
    connect(&win, &TWin::SceneChanged, this, &DesktopCommands::RefreshTitle);
}

void DesktopCommands::AddFileItems(QMenu& system) {
    save_ = system.addAction(WindowTexts::tr("Записать"));
    save_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(save_, &QAction::triggered, this, [this] {
        if (!Free()) return;
        win_.Files().Save();
        RefreshTitle();
    });
    recent_ = system.addMenu(WindowTexts::tr("Недавние файлы"));
    connect(recent_, &QMenu::aboutToShow, this, &DesktopCommands::FillRecent);
    FillRecent();
}

void DesktopCommands::AddExitItem(QMenu& system) {
    system.addSeparator();
    exit_ = system.addAction(WindowTexts::tr("Выход"));
    exit_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Closing asks the save question before unsaved work is lost.
    connect(exit_, &QAction::triggered, &win_, &QWidget::close);
}

void DesktopCommands::AddEditItems(QMenu& edit) {
    edit.addSeparator();
    delete_ = edit.addAction(WindowTexts::tr("Удалить элемент"));
    delete_->setShortcut(QKeySequence(Qt::Key_Delete));
    connect(delete_, &QAction::triggered, this, [this] {
        const int chosen = win_.Highlight().Marked();
        if (chosen >= 0) win_.Elements().RemoveElement(chosen);
    });
}

bool DesktopCommands::Free() const {
    return !win_.Launcher().Tracing() && !win_.Drag().Holding() && !win_.History().Open();
}

void DesktopCommands::FileUsed(const QString& path) {
    RecentFiles::Add(path);
    FillRecent();
    RefreshTitle();
}

void DesktopCommands::FillRecent() {
    if (!recent_) return;
    recent_->clear();
    const QStringList files = RecentFiles::List();
    for (int i = 0; i < files.size(); ++i) {
        const QString& path = files[i];
        // The first nine get a key of their own, the tenth the 0.
        const QString number = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QStringLiteral("1&0");
        QAction* item = recent_->addAction(
            QStringLiteral("%1  %2").arg(number, QDir::toNativeSeparators(path)));
        connect(item, &QAction::triggered, this, [this, path] { OpenRecent(path); });
    }
    recent_->menuAction()->setEnabled(!files.isEmpty());
}

void DesktopCommands::OpenRecent(const QString& path) {
    if (!Free()) return;
    win_.Files().OpenFile(path);
    // A file that is gone is told as any file that does not open, and leaves the list.
    if (!QFileInfo(path).isFile()) RecentFiles::Remove(path);
    FillRecent();
    RefreshTitle();
}

void DesktopCommands::RefreshTitle() {
    const SceneDocument& doc = win_.Document();
    QString title = title_;
    if (!doc.Path().empty())
        title += QStringLiteral(" — ") + QFileInfo(QString::fromStdString(doc.Path())).fileName();
    if (doc.Unsaved()) title += QStringLiteral(" *");
    if (win_.windowTitle() != title) win_.setWindowTitle(title);
}
