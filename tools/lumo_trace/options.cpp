#include "options.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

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

const std::map<std::string, ValueSetter>& ValueOptions() {
    static const std::map<std::string, ValueSetter> table = {
        {"--rays", Path(&TraceOptions::rays)},
        {"--x", Real(&TraceOptions::x)},
        {"--y", Real(&TraceOptions::y)},
        {"--angle", Real(&TraceOptions::angle)},
        {"--step-x", Real(&TraceOptions::stepX)},
        {"--step-y", Real(&TraceOptions::stepY)},
        {"--step-angle", Real(&TraceOptions::stepAngle)},
        {"--count",
         [](TraceOptions& o, const std::string& v) {
             long long n = 0;
             if (!ParseWhole(v, n) || n < 0 || n > UINT16_MAX) return false;
             o.count = static_cast<std::uint16_t>(n);
             return true;
         }},
        {"--colors",
         [](TraceOptions& o, const std::string& v) {
             std::vector<int> c;
             if (!ParseColors(v, c)) return false;
             o.colors = c;
             return true;
         }},
        {"--json", Path(&TraceOptions::json)},
        {"--png", Path(&TraceOptions::png)},
        {"--svg", Path(&TraceOptions::svg)},
        {"--threads",
         [](TraceOptions& o, const std::string& v) {
             long long n = 0;
             if (!ParseWhole(v, n) || n < 1 || n > kMaxThreads) return false;
             o.threads = static_cast<int>(n);
             return true;
         }},
        {"--size",
         [](TraceOptions& o, const std::string& v) { return ParseSize(v, o.width, o.height); }},
    };
    return table;
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions result;
    TraceOptions& o = result.options;
    const auto fail = [&result](const std::string& message) {
        result.error = message;
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            return result;
        }
        if (arg == "--version") {
            o.version = true;
            return result;
        }
        if (arg == "--stats") {
            o.stats = true;
            continue;
        }
        if (arg == "--focus") {
            o.focus = true;
            continue;
        }
        if (arg == "--hits") {
            o.hits = true;
            continue;
        }
        if (arg.size() > 1 && arg[0] == '-') {
            // "--name value" or "--name=value"; a value may begin with a minus.
            const std::size_t eq = arg.find('=');
            const std::string name = arg.substr(0, eq);
            const auto it = ValueOptions().find(name);
            if (it == ValueOptions().end()) return fail("неизвестный параметр " + name);
            std::string value;
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
            } else {
                if (i + 1 >= args.size()) return fail("нет значения у параметра " + name);
                value = args[++i];
            }
            if (!it->second(o, value))
                return fail("недопустимое значение параметра " + name + ": \"" + value + "\"");
            continue;
        }
        if (!o.scene.empty()) return fail("лишний аргумент " + arg);
        o.scene = arg;
    }
    if (o.scene.empty()) return fail("не указан файл схемы");
    if (o.stats && (o.focus || !o.json.empty() || !o.png.empty() || !o.svg.empty()))
        return fail("--stats не сочетается с --focus, --json, --png и --svg");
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
    return "Использование: lumo-trace СХЕМА.lum [параметры]\n"
           "Проводит пучок лучей через схему, как команда \"Запуск луча\".\n"
           "\n"
           "Пучок (начальные значения, затем файл лучей, затем параметры):\n"
           "  --rays ФАЙЛ.RAY     параметры пучка из файла лучей\n"
           "  --x X, --y Y        начало центрального луча\n"
           "  --angle ГРАДУСЫ     направление центрального луча\n"
           "  --count N           число лучей (N div 2 лучей по каждую сторону)\n"
           "  --step-x D, --step-y D, --step-angle D\n"
           "                      шаг от луча к лучу\n"
           "  --colors 1,2,...    включённые цвета (1 красный ... 7 фиолетовый)\n"
           "\n"
           "Результат:\n"
           "  --json ФАЙЛ         пути лучей в JSON (\"-\": стандартный вывод; так и без\n"
           "                      --png и --svg)\n"
           "  --png ФАЙЛ, --svg ФАЙЛ\n"
           "                      картина окна после \"Запуск луча\"\n"
           "  --size ШxВ          размер картины, по умолчанию 1280x800\n"
           "  --focus             вместо путей лучей фокус пучка за последним элементом,\n"
           "                      JSON по цветам из лучей, вышедших из схемы (ось axis -\n"
           "                      центральный луч, along - расстояние вдоль неё): paraxial -\n"
           "                      пересечение соседних лучей у оси, outer - крайних соседних,\n"
           "                      marginal - крайних лучей с осью; spherical_aberration и\n"
           "                      marginal_aberration - их разность с paraxial; crossings -\n"
           "                      все пересечения соседних лучей; для параллельного пучка\n"
           "                      principal_plane и focal_length; chromatic - фокусы цветов\n"
           "                      и разность крайних; null, где величины нет, status - почему\n"
           "  --hits              в JSON и точки встречи каждого луча с поверхностями:\n"
           "                      событие, номер элемента и поверхности, углы падения и\n"
           "                      выхода к нормали в градусах, показатели преломления\n"
           "  --stats             только число лучей, отрезков и время трассировки\n"
           "  --threads N         число потоков трассировки (по умолчанию все ядра; 1 — один\n"
           "                      поток); результат от него не зависит\n"
           "  --help              эта справка\n"
           "  --version           версия программы\n";
}
