// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

#include "foundation/language.h"

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("CommandLine", text); }

struct WindowOptions {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            Tr(QT_TRANSLATE_NOOP("CommandLine", "Показать эту справку и выйти."))};
    QCommandLineOption version{
        {QStringLiteral("v"), QStringLiteral("version")},
        Tr(QT_TRANSLATE_NOOP("CommandLine", "Показать версию программы и выйти."))};
    QCommandLineOption language{
        QStringLiteral("lang"),
        Tr(QT_TRANSLATE_NOOP("CommandLine",
                             "Язык окна: %1. Без параметра язык выбирает локаль системы: русский "
                             "для русской локали и для C (POSIX), английский для любой другой."))
            .arg(WindowLanguages().join(QStringLiteral(", "))),
        Tr(QT_TRANSLATE_NOOP("CommandLine", "код"))};
};

// The parser knows every option, so that its help lists them all.
void Describe(QCommandLineParser& parser, const WindowOptions& o) {
    parser.setApplicationDescription(
        Tr(QT_TRANSLATE_NOOP("CommandLine",
                             "Оптическая скамья: схема из линз, сферических зеркал и стеклянных "
                             "пластин и пучки цветных лучей через неё.")));
    parser.addOption(o.help);
    parser.addOption(o.version);
    parser.addOption(o.language);
    parser.addPositionalArgument(
        Tr(QT_TRANSLATE_NOOP("CommandLine", "схема")),
        Tr(QT_TRANSLATE_NOOP("CommandLine", "Файл схемы (*.lum), открываемый при запуске.")),
        Tr(QT_TRANSLATE_NOOP("CommandLine", "[СХЕМА.lum]")));
    parser.addPositionalArgument(
        Tr(QT_TRANSLATE_NOOP("CommandLine", "пучок")),
        Tr(QT_TRANSLATE_NOOP(
            "CommandLine",
            "Файл лучей (*.RAY), из которого при запуске берётся пучок: один или после файла "
            "схемы. С другими аргументами окно открывается с пустой схемой.")),
        Tr(QT_TRANSLATE_NOOP("CommandLine", "[ПУЧОК.RAY]")));
}

}  // namespace

WindowCommandLine ParseWindowCommandLine(const QStringList& arguments,
                                         const QString& localeLanguage, bool platformOptionsTaken) {
    QCommandLineParser parser;
    // Qt's own options are words after one dash, and "-visual" is not "-v".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const WindowOptions o;
    Describe(parser, o);
    const bool parsed = parser.parse(arguments);
    WindowCommandLine line;
    line.help = parser.isSet(o.help);
    line.version = parser.isSet(o.version);
    line.files = parser.positionalArguments();
    line.language = localeLanguage;
    if (!parsed && parser.unknownOptionNames().isEmpty()) {
        // The only option with a value is --lang, so what is missing is its code.
        line.error = MissingLanguageCode();
        return line;
    }
    if (parser.isSet(o.language)) {
        const QString code = parser.value(o.language);  // the last one given counts
        if (!WindowLanguages().contains(code)) {
            line.error = UnknownLanguage(code);
            return line;
        }
        line.language = code;
    }
    if (platformOptionsTaken && !parser.unknownOptionNames().isEmpty()) {
        // Told as it was typed, with its dashes.
        const QString name = parser.unknownOptionNames().first();
        QString typed = name;
        for (const QString& a : arguments.mid(1)) {
            const QString bare = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1);
            if (a.startsWith(QLatin1Char('-')) && bare.section(QLatin1Char('='), 0, 0) == name) {
                typed = a.section(QLatin1Char('='), 0, 0);
                break;
            }
        }
        line.error = Tr(QT_TRANSLATE_NOOP("CommandLine", "неизвестный параметр %1")).arg(typed);
    }
    return line;
}

QString WindowHelpText() {
    QCommandLineParser parser;
    const WindowOptions o;
    Describe(parser, o);
    return parser.helpText() +
           Tr(QT_TRANSLATE_NOOP("CommandLine",
                                "\nКоды завершения:\n  0  окно закрыто; справка или версия "
                                "выведена\n  1  стандартный вывод не записывается\n  2  неверная "
                                "командная строка или перевод не загружается\n"));
}
