// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help_menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTextBrowser>
#include <QUrl>

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("HelpMenu", text); }

// The folder of the manual in the window's language; the English translation names its own.
QString ManualLanguage() {
    //: The folder of the manual in this language (ru, en).
    return Tr(QT_TRANSLATE_NOOP("HelpMenu", "ru"));
}

const char kManualWindow[] = "lumoManual";

}  // namespace

QString ManualPage() {
    const QString tail =
        QStringLiteral("/manual/") + ManualLanguage() + QStringLiteral("/index.html");
    const QStringList folders = {
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/doc/lumo"),
        QStringLiteral(LUMO_INSTALLED_DOC_DIR)};
    for (const QString& folder : folders) {
        const QFileInfo page(folder + tail);
        if (page.isFile()) return QDir::cleanPath(page.absoluteFilePath());
    }
    return {};
}

QTextBrowser* ShowManual(QWidget* parent, const QString& page) {
    if (page.isEmpty() || !QFileInfo(page).isFile()) {
        QMessageBox::warning(
            parent, Tr(QT_TRANSLATE_NOOP("HelpMenu", "Руководство")),
            Tr(QT_TRANSLATE_NOOP(
                   "HelpMenu",
                   "Руководство не найдено: оно ставится вместе с программой в %1/manual."))
                .arg(QStringLiteral(LUMO_INSTALLED_DOC_DIR)));
        return nullptr;
    }
    auto* browser =
        parent->findChild<QTextBrowser*>(QLatin1String(kManualWindow), Qt::FindDirectChildrenOnly);
    if (!browser) {
        browser = new QTextBrowser(parent);
        browser->setObjectName(QLatin1String(kManualWindow));
        browser->setWindowFlag(Qt::Window);
        browser->setOpenExternalLinks(true);
        browser->resize(900, 700);
        // The page's own title names it ("Руководство Lumo"); a page without one is still
        // the manual.
        QObject::connect(browser, &QTextBrowser::sourceChanged, browser, [browser] {
            const QString title = browser->documentTitle();
            browser->setWindowTitle(
                title.isEmpty() ? Tr(QT_TRANSLATE_NOOP("HelpMenu", "Руководство")) : title);
        });
    }
    browser->setSource(QUrl::fromLocalFile(page));
    browser->show();
    browser->raise();
    browser->activateWindow();
    return browser;
}

QString AboutText() {
    return Tr(QT_TRANSLATE_NOOP(
                  "HelpMenu",
                  "<p><b>Lumo %1</b></p><p>Оптическая скамья для уроков геометрической "
                  "оптики.</p><p>Lumo — свободная программа: её можно распространять и изменять на "
                  "условиях GNU General Public License версии 3 или (по вашему выбору) любой более "
                  "поздней версии. Она распространяется без каких-либо гарантий.</p><p>Qt %2 "
                  "(программа собрана с Qt %3).</p>"))
        .arg(QStringLiteral(LUMO_VERSION), QString::fromLatin1(qVersion()),
             QStringLiteral(QT_VERSION_STR));
}

void AddHelpMenu(QMainWindow* window) {
    QMenu* menu = window->menuBar()->addMenu(Tr(QT_TRANSLATE_NOOP("HelpMenu", "Справка")));
    QAction* manual = menu->addAction(Tr(QT_TRANSLATE_NOOP("HelpMenu", "Руководство")));
    manual->setShortcut(QKeySequence::HelpContents);
    QObject::connect(manual, &QAction::triggered, window,
                     [window] { ShowManual(window, ManualPage()); });
    QAction* about = menu->addAction(Tr(QT_TRANSLATE_NOOP("HelpMenu", "О программе")));
    QObject::connect(about, &QAction::triggered, window, [window] {
        QMessageBox::about(window, Tr(QT_TRANSLATE_NOOP("HelpMenu", "О программе")), AboutText());
    });
}
