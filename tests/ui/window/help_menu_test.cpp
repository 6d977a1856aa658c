// SPDX-License-Identifier: GPL-3.0-or-later
// The menu "Справка": the manual in a window of its own, the page of the window's language,
// a manual that is not there told, and what "О программе" tells.

#include "ui/help_menu.h"

#include <QMenuBar>
#include <QTextBrowser>
#include <QtTest>

#include "foundation/language.h"
#include "window_fixture.h"

using namespace lumo::test;

namespace {

QAction* HelpItem(TWin& win, const QString& text) {
    const QList<QAction*> bar = win.menuBar()->actions();
    if (bar.isEmpty() || !bar.last()->menu()) return nullptr;
    for (QAction* item : bar.last()->menu()->actions())
        if (item->text() == text) return item;
    return nullptr;
}

void WritePage(const QString& path, const QString& title) {
    QDir().mkpath(QFileInfo(path).path());
    QFile page(path);
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write(QStringLiteral("<html><head><title>%1</title></head><body><h1>%1</h1>"
                              "<p><a href=\"second.html\">дальше</a></p></body></html>")
                   .arg(title)
                   .toUtf8());
}

}  // namespace

class HelpMenuTest : public QObject {
    Q_OBJECT

private slots:
    void init() { ResetProgramState(); }

    // The manual opens in one window of its own, beside the main window, titled by its page.
    void manualInItsOwnWindow() {
        QTemporaryDir dir;
        const QString page = dir.filePath(QStringLiteral("manual/ru/index.html"));
        WritePage(page, QStringLiteral("Руководство Lumo"));
        auto win = OpenWindow();
        QVERIFY(win);
        QTextBrowser* browser = ShowManual(win.get(), page);
        QVERIFY(browser);
        QVERIFY(browser->isWindow());
        QVERIFY(browser->isVisible());
        QCOMPARE(browser->documentTitle(), QStringLiteral("Руководство Lumo"));
        QCOMPARE(browser->windowTitle(), QStringLiteral("Руководство Lumo"));
        QVERIFY(browser->toPlainText().contains(QStringLiteral("дальше")));
        // Asked again, the same window shows the page.
        QCOMPARE(ShowManual(win.get(), page), browser);
        QCOMPARE(win->findChildren<QTextBrowser*>().size(), 1);
    }

    // A manual that is not there is told, and nothing else opens.
    void missingManualIsTold() {
        QTemporaryDir dir;
        auto win = OpenWindow();
        QVERIFY(win);
        BoxSeen seen;
        ModalSequence answers({Answer(QMessageBox::Ok, &seen)});
        QVERIFY(!ShowManual(win.get(), dir.filePath(QStringLiteral("none/index.html"))));
        QVERIFY(answers.finished());
        QVERIFY2(seen.text.contains(QStringLiteral("/manual")), qPrintable(seen.text));
        QVERIFY(win->findChildren<QTextBrowser*>().isEmpty());
    }

    // "О программе": the version, the licence and Qt's version, in each language.
    void about_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("licence");
        QTest::newRow("russian") << "ru"
                                 << "О программе"
                                 << "версии 3";
        QTest::newRow("english") << "en"
                                 << "About"
                                 << "version 3";
    }

    void about() {
        QFETCH(QString, language);
        QFETCH(QString, item);
        QFETCH(QString, licence);
        WindowLanguage translations;
        QVERIFY(translations.Install(language));
        auto win = OpenWindow();
        QVERIFY(win);
        QAction* about = HelpItem(*win, item);
        QVERIFY(about);
        BoxSeen seen;
        ModalSequence answers({Answer(QMessageBox::Ok, &seen)});
        about->trigger();
        QVERIFY(answers.finished());
        QVERIFY(seen.text.contains(QStringLiteral("Lumo " LUMO_VERSION)));
        QVERIFY(seen.text.contains(QStringLiteral("GNU General Public License")));
        QVERIFY(seen.text.contains(licence));
        QVERIFY(seen.text.contains(QString::fromLatin1(qVersion())));
        QCOMPARE(seen.text, AboutText());
    }
};

QTEST_MAIN(HelpMenuTest)
#include "help_menu_test.moc"
