// SPDX-License-Identifier: GPL-3.0-or-later
#include "options.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

#include "tool_texts.h"

namespace {

// Pictures larger than this would take gigabytes of memory.
constexpr long kMaxSide = 16384;
constexpr long long kMaxPixels = 100'000'000;
// More threads than this would only cost memory.
constexpr long long kMaxThreads = 1024;

// from_chars takes a minus but no plus: a leading plus is passed over here, and a sign after
// it refused ("+-5" is no number). False when nothing is left.
bool SkipPlus(const char*& first, const char* last) {
    if (first == last || *first != '+') return first != last;
    ++first;
    return first != last && *first != '-';
}

// A whole text that is one finite real, read the same in every locale.
bool ParseReal(const std::string& text, HReal& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (!SkipPlus(first, last)) return false;
    HReal v = 0;
    const auto [end, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || end != last || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ParseWhole(const std::string& text, long long& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (!SkipPlus(first, last)) return false;
    const auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last;
}

bool ParseColors(const std::string& text, std::vector<int>& out) {
    out.clear();
    if (text.empty()) return true;  // every colour off
    std::size_t pos = 0;
    for (;;) {
        const std::size_t comma = text.find(',', pos);
        const std::string item =
            text.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        long long c = 0;
        if (!ParseWhole(item, c) || c < 1 || c > 7) return false;
        out.push_back(static_cast<int>(c));
        if (comma == std::string::npos) return true;
        pos = comma + 1;
    }
}

bool ParseSize(const std::string& text, int& w, int& h) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    long long a = 0, b = 0;
    if (!ParseWhole(text.substr(0, x), a) || !ParseWhole(text.substr(x + 1), b)) return false;
    if (a < 1 || b < 1 || a > kMaxSide || b > kMaxSide || a * b > kMaxPixels) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

using ValueSetter = std::function<bool(TraceOptions&, const std::string&)>;

ValueSetter Real(std::optional<HReal> TraceOptions::*field) {
    return [field](TraceOptions& o, const std::string& v) {
        HReal r = 0;
        if (!ParseReal(v, r)) return false;
        o.*field = r;
        return true;
    };
}

ValueSetter Path(std::string TraceOptions::*field) {
    return [field](TraceOptions& o, const std::string& v) {
        if (v.empty()) return false;
        o.*field = v;
        return true;
    };
}

// An option of the command line: its name, the name of its value (none for a switch) and
// what it does, for the help; the options with a value set one field of the options.
struct OptionEntry {
    const char* name;
    const char* valueName;  // nullptr: a switch
    const char* description;
    ValueSetter set;
};

const std::vector<OptionEntry>& OptionTable() {
    static const std::vector<OptionEntry> table = {
        {"rays", QT_TRANSLATE_NOOP("LumoTrace", "ФАЙЛ.RAY"),
         QT_TRANSLATE_NOOP("LumoTrace",
                           "Параметры пучка из файла лучей (поверх начальных "
                           "значений; параметры ниже меняют их дальше)."),
         Path(&TraceOptions::rays)},
        {"x", "X", QT_TRANSLATE_NOOP("LumoTrace", "Начало центрального луча по x."),
         Real(&TraceOptions::x)},
        {"y", "Y", QT_TRANSLATE_NOOP("LumoTrace", "Начало центрального луча по y."),
         Real(&TraceOptions::y)},
        {"angle", QT_TRANSLATE_NOOP("LumoTrace", "ГРАДУСЫ"),
         QT_TRANSLATE_NOOP("LumoTrace", "Направление центрального луча."),
         Real(&TraceOptions::angle)},
        {"count", "N",
         QT_TRANSLATE_NOOP("LumoTrace",
                           "Число лучей, 0 до 65535 (N div 2 лучей по каждую сторону)."),
         [](TraceOptions& o, const std::string& v) {
             long long n = 0;
             if (!ParseWhole(v, n) || n < 0 || n > UINT16_MAX) return false;
             o.count = static_cast<std::uint16_t>(n);
             return true;
         }},
        {"step-x", "D", QT_TRANSLATE_NOOP("LumoTrace", "Шаг от луча к лучу по x."),
         Real(&TraceOptions::stepX)},
        {"step-y", "D", QT_TRANSLATE_NOOP("LumoTrace", "Шаг от луча к лучу по y."),
         Real(&TraceOptions::stepY)},
        {"step-angle", "D", QT_TRANSLATE_NOOP("LumoTrace", "Шаг направления от луча к лучу."),
         Real(&TraceOptions::stepAngle)},
        {"colors", "1,2,...",
         QT_TRANSLATE_NOOP("LumoTrace",
                           "Включённые цвета (1 красный ... 7 фиолетовый; пусто: ни одного)."),
         [](TraceOptions& o, const std::string& v) {
             std::vector<int> c;
             if (!ParseColors(v, c)) return false;
             o.colors = c;
             return true;
         }},
        {"json", QT_TRANSLATE_NOOP("LumoTrace", "ФАЙЛ"),
         QT_TRANSLATE_NOOP("LumoTrace",
                           "Пути лучей в JSON. Без --png и --svg JSON идёт на "
                           "стандартный вывод и без этого параметра."),
         Path(&TraceOptions::json)},
        {"png", QT_TRANSLATE_NOOP("LumoTrace", "ФАЙЛ"),
         QT_TRANSLATE_NOOP("LumoTrace", "Картина окна после \"Запуск луча\" в PNG."),
         Path(&TraceOptions::png)},
        {"svg", QT_TRANSLATE_NOOP("LumoTrace", "ФАЙЛ"),
         QT_TRANSLATE_NOOP("LumoTrace", "Та же картина в SVG."), Path(&TraceOptions::svg)},
        {"size", QT_TRANSLATE_NOOP("LumoTrace", "ШxВ"),
         QT_TRANSLATE_NOOP("LumoTrace",
                           "Размер картины в точках, по умолчанию 1280x800; "
                           "каждая сторона от 1 до 16384, всего не больше "
                           "100000000 точек."),
         [](TraceOptions& o, const std::string& v) { return ParseSize(v, o.width, o.height); }},
        {"focus", nullptr,
         QT_TRANSLATE_NOOP(
             "LumoTrace",
             "Вместо путей лучей фокус пучка за последним элементом, JSON по цветам из лучей, "
             "вышедших из схемы (ось axis - центральный луч, along - расстояние вдоль неё): "
             "paraxial - пересечение соседних лучей у оси, outer - крайних соседних, marginal "
             "- крайних лучей с осью; spherical_aberration и marginal_aberration - их разность "
             "с paraxial; crossings - все пересечения соседних лучей; для параллельного пучка "
             "principal_plane и focal_length; chromatic - фокусы цветов и разность крайних; "
             "null, где величины нет, status - почему."),
         nullptr},
        {"image", nullptr,
         QT_TRANSLATE_NOOP(
             "LumoTrace",
             "Вместо путей лучей изображение каждого предмета схемы, JSON: object - номер "
             "предмета, object_distance и image_distance - расстояния предмета и изображения "
             "от главных плоскостей, focal_length - фокусное расстояние, magnification - "
             "увеличение, real - действительное, upright - прямое, tip - конец стрелки "
             "изображения, predicted - что дают по тем же расстоянию и фокусу формулы линзы; "
             "status - image, parallel (лучи выходят параллельно) или no_optics."),
         nullptr},
        {"convention", QT_TRANSLATE_NOOP("LumoTrace", "ПРАВИЛО"),
         QT_TRANSLATE_NOOP("LumoTrace",
                           "Правило знаков для --image: school (1/F = 1/d + 1/f, по умолчанию) "
                           "или cartesian (1/s' - 1/s = 1/f')."),
         [](TraceOptions& o, const std::string& v) {
             if (v != "school" && v != "cartesian") return false;
             o.cartesian = v == "cartesian";
             return true;
         }},
        {"screen", nullptr,
         QT_TRANSLATE_NOOP("LumoTrace",
                           "Вместо путей лучей то, что поймали экраны схемы, JSON: component - "
                           "номер элемента экрана, count - число попавших лучей, centroid - "
                           "центр пятна и rms - его среднеквадратичный размер вдоль экрана от "
                           "его середины (null без лучей), hits - место и цвет каждого луча."),
         nullptr},
        {"hits", nullptr,
         QT_TRANSLATE_NOOP("LumoTrace",
                           "В JSON и точки встречи каждого луча с поверхностями: событие, номер "
                           "элемента и поверхности, углы падения и выхода к нормали в градусах, "
                           "показатели преломления."),
         nullptr},
        {"stats", nullptr,
         QT_TRANSLATE_NOOP("LumoTrace",
                           "Только число лучей, отрезков и время трассировки, "
                           "JSON на стандартный вывод; не сочетается с --focus, "
                           "--image, --screen, --json, --png и --svg."),
         nullptr},
        {"threads", "N",
         QT_TRANSLATE_NOOP("LumoTrace",
                           "Число потоков трассировки, 1 до 1024 (по умолчанию "
                           "все ядра); результат от него не зависит."),
         [](TraceOptions& o, const std::string& v) {
             long long n = 0;
             if (!ParseWhole(v, n) || n < 1 || n > kMaxThreads) return false;
             o.threads = static_cast<int>(n);
             return true;
         }},
    };
    return table;
}

const QCommandLineOption& HelpOption() {
    static const QCommandLineOption option(
        {QStringLiteral("h"), QStringLiteral("help")},
        QTr(QT_TRANSLATE_NOOP("LumoTrace", "Показать эту справку и выйти.")));
    return option;
}

const QCommandLineOption& VersionOption() {
    static const QCommandLineOption option(
        {QStringLiteral("v"), QStringLiteral("version")},
        QTr(QT_TRANSLATE_NOOP("LumoTrace", "Показать версию программы и выйти.")));
    return option;
}

// The parser knows every option, so that its help lists them all.
void Describe(QCommandLineParser& parser) {
    // "-help" is --help's long name after one dash, not -h -e -l -p.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QTr(QT_TRANSLATE_NOOP(
        "LumoTrace",
        "Проводит пучок лучей через схему, как команда \"Запуск луча\", и пишет пути лучей "
        "в JSON или картину окна в PNG или SVG. Пучок: начальные значения, затем файл "
        "лучей, затем параметры. Вместо ФАЙЛ можно дать \"-\", стандартный вывод, но лишь "
        "одному результату.")));
    parser.addOption(HelpOption());
    parser.addOption(VersionOption());
    for (const OptionEntry& entry : OptionTable()) {
        QCommandLineOption option(QString::fromLatin1(entry.name), QTr(entry.description));
        if (entry.valueName) option.setValueName(QTr(entry.valueName));
        parser.addOption(option);
    }
    parser.addPositionalArgument(QTr(QT_TRANSLATE_NOOP("LumoTrace", "схема")),
                                 QTr(QT_TRANSLATE_NOOP("LumoTrace", "Файл схемы (*.lum).")),
                                 QTr(QT_TRANSLATE_NOOP("LumoTrace", "СХЕМА.lum")));
}

// The argument as it was typed up to its value: "--x" of "--x=5".
std::string Typed(const QString& argument) {
    return argument.left(argument.indexOf(QLatin1Char('='))).toStdString();
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions result;
    TraceOptions& o = result.options;
    const auto fail = [&result](const std::string& message) {
        result.error = message;
        return result;
    };
    QStringList arguments{QStringLiteral("lumo-trace")};
    for (const std::string& a : args) arguments.append(QString::fromLocal8Bit(a.c_str()));
    QCommandLineParser parser;
    Describe(parser);
    const bool parsed = parser.parse(arguments);
    // Help and version wherever they stand, whatever else the line holds.
    if (parser.isSet(HelpOption())) {
        o.help = true;
        return result;
    }
    if (parser.isSet(VersionOption())) {
        o.version = true;
        return result;
    }
    if (!parsed) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            for (const QString& a : arguments.mid(1)) {
                const QString name = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1);
                if (a.startsWith(QLatin1Char('-')) &&
                    name.section(QLatin1Char('='), 0, 0) == unknown.first())
                    return fail(Tr(QT_TRANSLATE_NOOP("LumoTrace", "неизвестный параметр ")) +
                                Typed(a));
            }
            return fail(Tr(QT_TRANSLATE_NOOP("LumoTrace", "неизвестный параметр ")) +
                        unknown.first().toStdString());
        }
        // What else fails is an option whose value the line ends before.
        return fail(Tr(QT_TRANSLATE_NOOP("LumoTrace", "нет значения у параметра ")) +
                    Typed(arguments.last()));
    }
    for (const OptionEntry& entry : OptionTable()) {
        const QString name = QString::fromLatin1(entry.name);
        if (!parser.isSet(name)) continue;
        if (!entry.valueName) {
            if (name == QLatin1String("focus")) o.focus = true;
            if (name == QLatin1String("hits")) o.hits = true;
            if (name == QLatin1String("image")) o.image = true;
            if (name == QLatin1String("screen")) o.screen = true;
            if (name == QLatin1String("stats")) o.stats = true;
            continue;
        }
        for (const QString& given : parser.values(name)) {
            const std::string value = given.toLocal8Bit().toStdString();
            if (!entry.set(o, value))
                return fail(Tr(QT_TRANSLATE_NOOP("LumoTrace", "недопустимое значение параметра ")) +
                            "--" + entry.name + ": \"" + value + "\"");
        }
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return fail(Tr(QT_TRANSLATE_NOOP("LumoTrace", "лишний аргумент ")) +
                    files[1].toLocal8Bit().toStdString());
    if (files.isEmpty()) return fail(Tr(QT_TRANSLATE_NOOP("LumoTrace", "не указан файл схемы")));
    o.scene = files[0].toLocal8Bit().toStdString();
    if (o.focus && o.image)
        return fail(Tr(QT_TRANSLATE_NOOP("LumoTrace", "--focus не сочетается с --image")));
    if (o.screen && (o.focus || o.image))
        return fail(
            Tr(QT_TRANSLATE_NOOP("LumoTrace", "--screen не сочетается с --focus и --image")));
    if (o.stats &&
        (o.focus || o.image || o.screen || !o.json.empty() || !o.png.empty() || !o.svg.empty()))
        return fail(Tr(QT_TRANSLATE_NOOP(
            "LumoTrace",
            "--stats не сочетается с --focus, --image, --screen, --json, --png и --svg")));
    return result;
}

PRayParm ApplyOptions(const TraceOptions& options, PRayParm p) {
    if (options.x) p.XBegRay = *options.x;
    if (options.y) p.YBegRay = *options.y;
    if (options.angle) p.AlRay = *options.angle;
    if (options.stepX) p.StepX = *options.stepX;
    if (options.stepY) p.StepY = *options.stepY;
    if (options.stepAngle) p.StepAl = *options.stepAngle;
    if (options.count) p.KolvoRays = *options.count;
    if (options.colors) {
        for (int j = 1; j <= 7; ++j) p.ColMas[j] = 0;
        for (int c : *options.colors) p.ColMas[c] = 1;
    }
    return p;
}

std::string UsageText() {
    QCommandLineParser parser;
    Describe(parser);
    return parser.helpText().toLocal8Bit().toStdString() +
           Tr(QT_TRANSLATE_NOOP("LumoTrace",
                                "\nКоды завершения:\n"
                                "  0  всё записано\n"
                                "  1  файл не читается или не записывается\n"
                                "  2  неверная командная строка, или схема - не файл схемы\n"
                                "  3  нарушена согласованность данных самой программы\n"));
}
