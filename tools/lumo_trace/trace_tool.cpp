#include "trace_tool.h"

#include <QSaveFile>
#include <QString>
#include <cstdio>
#include <memory>

#include "foundation/fatal_error.h"
#include "options.h"
#include "persistence/ray_file.h"
#include "persistence/text_file.h"
#include "picture.h"
#include "scene/scene_root.h"
#include "trace/ray_bundle.h"
#include "trace_report.h"

namespace {

void Complain(const std::string& message) {
    std::fprintf(stderr, "lumo-trace: %s\n", message.c_str());
}

bool WriteText(const std::string& target, const std::string& text) {
    if (target == "-") {
        return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
               std::fflush(stdout) == 0;
    }
    QSaveFile file(QString::fromStdString(target));
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(text.data(), static_cast<qint64>(text.size())) !=
        static_cast<qint64>(text.size()))
        return false;
    return file.commit();
}

std::unique_ptr<TLumoApp> LoadScene(const std::string& path) {
    FileName = path;
    auto App = TLumoApp::Load(nullptr);
    switch (App->LoadReport.Outcome) {
        case TLumoApp::LoadOutcome::Clean:
            break;
        case TLumoApp::LoadOutcome::OpenFailed:
            Complain(path + ": Ошибка при открытии файла");
            return nullptr;
        case TLumoApp::LoadOutcome::StoppedEarly:
            // The components read so far are traced all the same.
            Complain(path + ", строка " + std::to_string(App->LoadReport.Line) +
                     ": Ошибка при чтении файла");
            break;
    }
    return App;
}

}  // namespace

int RunTraceTool(const std::vector<std::string>& args) {
    SetFatalErrorHandler(nullptr, kExitFatal);
    const ParsedOptions parsed = ParseOptions(args);
    const TraceOptions& o = parsed.options;
    if (o.help) {
        std::fputs(UsageText().c_str(), stdout);
        return kExitOk;
    }
    if (!parsed.error.empty()) {
        Complain(parsed.error);
        std::fputs("Справка: lumo-trace --help\n", stderr);
        return kExitUsage;
    }

    PRayParm rp = StartRayParm();
    if (!o.rays.empty() && !LoadRayFile(o.rays, rp)) {
        Complain("Ошибка при Работе с  файлом " + o.rays);
        return kExitFile;
    }
    rp = ApplyOptions(o, rp);

    const std::unique_ptr<TLumoApp> App = LoadScene(o.scene);
    if (!App) return kExitFile;

    if (o.stats) {
        const std::string text = StatsJson(MeasureBundle(*App, rp));
        return WriteText("-", text) ? kExitOk : kExitFile;
    }
    int code = kExitOk;
    if (o.WantsJson()) {
        const std::string text = BundleJson(*App, TraceBundle(*App, rp));
        if (!WriteText(o.JsonTarget(), text)) {
            Complain("не удаётся записать " + o.JsonTarget());
            code = kExitFile;
        }
    }
    const struct {
        const std::string& path;
        PictureFormat format;
    } pictures[] = {{o.png, PictureFormat::Png}, {o.svg, PictureFormat::Svg}};
    for (const auto& p : pictures) {
        if (p.path.empty()) continue;
        std::string error;
        if (!WritePicture(*App, rp, p.format, o.width, o.height, p.path, error)) {
            Complain(error);
            code = kExitFile;
        }
    }
    return code;
}
