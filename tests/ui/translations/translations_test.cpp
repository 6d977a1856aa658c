// SPDX-License-Identifier: GPL-3.0-or-later
// The English translation against the texts of the program: lupdate reads every marked text
// from the sources as the build's target `update_translations` does, and each one must have
// a finished English translation that keeps its placeholders and its accelerator; no text
// of the window may be left out of the translation system, and the core's fixed texts that
// the window shows read in English with the translation and as they are without it.

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include "foundation/fatal_error.h"
#include "foundation/glass_table.h"
#include "foundation/language.h"
#include "scene/scene_load.h"
#include "ui/core_texts.h"

namespace {

struct Message {
    QString context;
    QString source;
    QString comment;
    QString translation;
    QString type;  // "unfinished", "vanished", "obsolete", or empty when finished
};

QString Where(const Message& m) { return m.context + QStringLiteral(": \"") + m.source + '"'; }

QList<Message> ReadTs(const QString& path, QString& error) {
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot open ") + path;
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Message m;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        const auto name = xml.name();
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            m = Message{context, {}, {}, {}, {}};
        } else if (name == QLatin1String("source")) {
            m.source = xml.readElementText();
        } else if (name == QLatin1String("comment")) {
            m.comment = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            m.type = xml.attributes().value(QLatin1String("type")).toString();
            m.translation = xml.readElementText();
            messages.append(m);
        }
    }
    if (xml.hasError()) error = path + QStringLiteral(": ") + xml.errorString();
    return messages;
}

// The texts lupdate finds in the sources now, written to a fresh file.
QList<Message> TextsInSources(QTemporaryDir& dir, QString& error) {
    const QString fresh = dir.filePath(QStringLiteral("fresh_en.ts"));
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(LUMO_LUPDATE_EXE),
                  {QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral("@" LUMO_LUPDATE_LIST), QStringLiteral("-ts"), fresh});
    if (!lupdate.waitForFinished(120000) || lupdate.exitCode() != 0) {
        error = QStringLiteral("lupdate failed: ") + QString::fromLocal8Bit(lupdate.readAll());
        return {};
    }
    return ReadTs(fresh, error);
}

QStringList Placeholders(const QString& text) {
    static const QRegularExpression arg(QStringLiteral("%[1-9]"));
    QStringList found;
    for (const auto& match : arg.globalMatch(text)) found.append(match.captured());
    found.sort();
    return found;
}

bool HasCyrillic(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF) return true;
    return false;
}

// The string literals of a C++ source, its comments left out.
QStringList StringLiterals(const QString& code) {
    QStringList literals;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == '/' && i + 1 < code.size() && code[i + 1] == '/') {
            i = code.indexOf('\n', i);
            if (i < 0) break;
        } else if (c == '/' && i + 1 < code.size() && code[i + 1] == '*') {
            i = code.indexOf(QStringLiteral("*/"), i + 2);
            if (i < 0) break;
            ++i;
        } else if (c == '\'') {
            for (++i; i < code.size() && code[i] != '\''; ++i)
                if (code[i] == '\\') ++i;
        } else if (c == '"') {
            // Literals that only blanks and line ends part are one text, as the compiler
            // and lupdate join them.
            QString literal;
            for (;;) {
                for (++i; i < code.size() && code[i] != '"'; ++i) {
                    if (code[i] == '\\' && i + 1 < code.size()) literal += code[i++];
                    literal += code[i];
                }
                qsizetype next = i + 1;
                while (next < code.size() && code[next].isSpace()) ++next;
                if (next >= code.size() || code[next] != '"') break;
                i = next;
            }
            literals.append(literal.replace(QStringLiteral("\\n"), QStringLiteral("\n")));
        }
    }
    return literals;
}

QString Key(const QString& context, const QString& source) { return context + '\n' + source; }

// How a developer mends what these tests find.
const QString kMend = QStringLiteral(
    "\n(build the target update_translations, then translate what it marks unfinished in "
    "resources/translations/lumo_en.ts)");

}  // namespace

class TranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QString error;
        committed_ = ReadTs(QStringLiteral(LUMO_TS_FILE), error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(dir_.isValid());
        fresh_ = TextsInSources(dir_, error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The menu, the forms and the code all reach lupdate.
        QSet<QString> contexts;
        for (const Message& m : fresh_) contexts.insert(m.context);
        for (const char* context : {"MainMenu", "LensForm", "TWin", "CoreText"})
            QVERIFY2(contexts.contains(QString::fromLatin1(context)), context);
    }

    void everyTextOfTheSourcesIsTranslated() {
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/translations/lumo_en.qm")));
        QStringList missing;
        for (const Message& m : fresh_) {
            const QByteArray context = m.context.toUtf8(), source = m.source.toUtf8(),
                             comment = m.comment.toUtf8();
            const char* disambiguation = m.comment.isEmpty() ? nullptr : comment.constData();
            if (english.translate(context.constData(), source.constData(), disambiguation)
                    .isEmpty())
                missing.append(Where(m));
        }
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("no English for:\n") + missing.join('\n') + kMend));
    }

    void everyTranslationIsOfATextStillInTheSources() {
        QSet<QString> present;
        for (const Message& m : fresh_) present.insert(Key(m.context, m.source));
        QStringList stale;
        for (const Message& m : committed_)
            if (!present.contains(Key(m.context, m.source))) stale.append(Where(m));
        QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("no longer in the sources:\n") +
                                             stale.join('\n') + kMend));
    }

    void everyTranslationIsFinishedAndKeepsItsForm() {
        QStringList faults;
        for (const Message& m : committed_) {
            if (!m.type.isEmpty()) faults.append(m.type + QStringLiteral(": ") + Where(m));
            if (m.translation.trimmed().isEmpty())
                faults.append(QStringLiteral("empty: ") + Where(m));
            if (HasCyrillic(m.translation)) faults.append(QStringLiteral("Russian: ") + Where(m));
            if (Placeholders(m.translation) != Placeholders(m.source))
                faults.append(QStringLiteral("placeholders: ") + Where(m));
            if (m.translation.count('&') != m.source.count('&'))
                faults.append(QStringLiteral("accelerator: ") + Where(m));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n') + kMend));
    }

    // A Russian literal in the window's code that lupdate does not know is a text the English
    // window would show in Russian.
    void noTextOfTheWindowIsLeftOutOfTranslation() {
        QSet<QString> sources;
        for (const Message& m : fresh_) sources.insert(m.source);
        // Not shown: the name the menu resource is looked up by.
        const QSet<QString> notShown = {QStringLiteral("ГЛАВНОЕ МЕНЮ")};
        // The command line's answers to a wrong `--lang`: given in both languages, since
        // none has been chosen yet.
        const QString commandLine = QStringLiteral("language.cpp");
        QStringList left;
        QDirIterator files(QStringLiteral(LUMO_SOURCE_DIR "/src/ui"),
                           {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        int scanned = 0;
        while (files.hasNext()) {
            QFile file(files.next());
            if (QFileInfo(file).fileName() == commandLine) continue;
            QVERIFY(file.open(QIODevice::ReadOnly));
            ++scanned;
            for (const QString& literal : StringLiterals(QString::fromUtf8(file.readAll())))
                if (HasCyrillic(literal) && !sources.contains(literal) &&
                    !notShown.contains(literal))
                    left.append(file.fileName() + QStringLiteral(": \"") + literal + '"');
        }
        QVERIFY(scanned > 0);
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("not translated:\n") + left.join('\n')));
    }

    void coreTextsShownByTheWindow_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("file not opened")
            << QString::fromStdString(LoadMessage({TLumoApp::LoadOutcome::OpenFailed}));
        QTest::newRow("file stopped early")
            << QString::fromStdString(LoadMessage({TLumoApp::LoadOutcome::StoppedEarly}));
        QTest::newRow("colour out of range") << QString::fromStdString(FatalErrorMessage(12));
        QTest::newRow("glass out of range") << QString::fromStdString(FatalErrorMessage(13));
        for (int glass = 1; glass <= GlassCount; ++glass)
            QTest::addRow("glass %d", glass)
                << QString::fromStdString(ColIndOfRef[static_cast<std::size_t>(glass)].Name);
    }

    void coreTextsShownByTheWindow() {
        QFETCH(QString, text);
        QVERIFY(HasCyrillic(text));
        QCOMPARE(CoreText(text.toStdString()), text);
        {
            WindowLanguage english;
            QVERIFY(english.Install(QStringLiteral("en")));
            const QString shown = CoreText(text.toStdString());
            QVERIFY2(!shown.trimmed().isEmpty() && !HasCyrillic(shown), qPrintable(shown));
        }
        QCOMPARE(CoreText(text.toStdString()), text);
    }

private:
    QTemporaryDir dir_;
    QList<Message> committed_;
    QList<Message> fresh_;
};

QTEST_GUILESS_MAIN(TranslationsTest)
#include "translations_test.moc"
