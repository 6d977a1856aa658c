// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace_tool.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "focus_json.h"
#include "foundation/fatal_error.h"
#include "image_json.h"
#include "options.h"
#include "persistence/output_file.h"
#include "persistence/ray_file.h"
#include "persistence/text_file.h"
#include "picture.h"
#include "same_file.h"
#include "scene/scene_light.h"
#include "scene/scene_load.h"
#include "scene/scene_root.h"
#include "scene/unstartable_rays.h"
#include "screen_json.h"
#include "tool_texts.h"
#include "trace/focus_rays.h"
#include "trace/object_image.h"
#include "trace/ray_bundle.h"
#include "trace/screen_readout.h"
#include "trace_report.h"

namespace {

void Complain(const std::string& message) {
    std::fprintf(stderr, "lumo-trace: %s\n", message.c_str());
}

// A text that is all of one output, e.g. the help or the statistics on standard output.
bool WriteWhole(const std::string& target, const std::string& text) {
    OutputFile out(target);
    std::string error;
    bool ok = out.Begin(error);
    if (ok) {
        out.Put(text);  // a failure is remembered, and told by Commit
        ok = out.Commit(error);
    }
    if (!ok) Complain(error);
    return ok;
}

// An output may name neither an input nor another output: the first would be destroyed
// before it is read, the second would silently keep only one result.
std::string NameClash(const TraceOptions& o) {
    struct Named {
        const char* role;
        const std::string& path;
    };
    const std::string scene = Tr(QT_TRANSLATE_NOOP("LumoTrace", "схема"));
    std::vector<Named> earlier = {{scene.c_str(), o.scene}, {"--rays", o.rays}};
    // The JSON goes to standard output also when no --json names it.
    const std::string json = o.WantsJson() && !o.stats ? o.JsonTarget() : std::string();
    const Named outputs[] = {{"--json", json}, {"--png", o.png}, {"--svg", o.svg}};
    const Named* standard = nullptr;  // "-" is standard output, for one result only
    for (const Named& out : outputs) {
        if (out.path == "-") {
            if (standard)
                return Tr(QT_TRANSLATE_NOOP("LumoTrace", "стандартный вывод назван и для ")) +
                       standard->role + Tr(QT_TRANSLATE_NOOP("LumoTrace", ", и для ")) + out.role +
                       Tr(QT_TRANSLATE_NOOP("LumoTrace", ": в один поток пишется один результат"));
            standard = &out;
            continue;
        }
        if (out.path.empty()) continue;
        for (const Named& e : earlier) {
            if (!e.path.empty() && NameTheSameFile(out.path, e.path))
                return std::string(out.role) +
                       Tr(QT_TRANSLATE_NOOP("LumoTrace", " называет тот же файл, что и ")) +
                       e.role + ": " + out.path;
        }
        earlier.push_back(out);
    }
    return {};
}

struct Output {
    std::unique_ptr<OutputFile> file;
    std::optional<PictureFormat> picture;  // none: the JSON
};

// The JSON and the pictures. Every output is begun before the trace, so that a target that
// cannot be written is told at once, and committed only when all of them have been written.
bool WriteOutputs(TLumoApp& App, const SceneLight& light, const TraceOptions& o) {
    std::vector<Output> outputs;
    if (o.WantsJson()) outputs.push_back({std::make_unique<OutputFile>(o.JsonTarget()), {}});
    if (!o.png.empty())
        outputs.push_back({std::make_unique<OutputFile>(o.png), PictureFormat::Png});
    if (!o.svg.empty())
        outputs.push_back({std::make_unique<OutputFile>(o.svg), PictureFormat::Svg});
    std::string error;
    const auto fail = [&error] {
        Complain(error);
        return false;
    };
    for (const Output& out : outputs)
        if (!out.file->Begin(error)) return fail();
    for (const Output& out : outputs) {
        if (!out.picture) {
            if (o.focus) {
                const std::vector<FocusRay> rays = TraceFocusRays(App, light, o.threads);
                // A scheme without sources of its own reads out the whole light, as always.
                out.file->Put(light.SourceCount() > 1 ? FocusJson(FocusBySource(rays, light))
                                                      : FocusJson(AnalyseFocus(rays)));
            } else if (o.screen) {
                out.file->Put(ScreenJson(TraceScreens(App, light, o.threads)));
            } else if (o.image) {
                out.file->Put(ImageJson(SchemeImages(
                    App, o.cartesian ? SignConvention::Cartesian : SignConvention::School)));
            } else {
                ReportOptions report;
                report.threads = o.threads;
                report.hits = o.hits;
                // A failed write is remembered by the file and told when it is finished.
                WriteBundleJson(App, light, report,
                                [&out](std::string_view piece) { return out.file->Put(piece); });
            }
        } else if (!WritePicture(App, light, *out.picture, o.width, o.height, *out.file, error) &&
                   !out.file->Failed()) {
            return fail();
        }
    }
    for (const Output& out : outputs)
        if (!out.file->Finish(error)) return fail();
    for (const Output& out : outputs)
        if (!out.file->Commit(error)) return fail();
    return true;
}

std::unique_ptr<TLumoApp> LoadScene(const std::string& path) {
    SceneLoad load = OpenScene(path, nullptr);
    switch (load.report.Outcome) {
        case TLumoApp::LoadOutcome::Clean:
            break;
        case TLumoApp::LoadOutcome::OpenFailed:
            Complain(path + ": " + Tr("CoreText", LoadMessage(load.report).c_str()));
            break;
        case TLumoApp::LoadOutcome::StoppedEarly:
        case TLumoApp::LoadOutcome::Cut:
            Complain(path + Tr(QT_TRANSLATE_NOOP("LumoTrace", ", строка ")) +
                     std::to_string(load.report.Line) + ": " +
                     Tr("CoreText", LoadMessage(load.report).c_str()));
            // The components read before a bad record are traced all the same; of a file
            // cut short the last value may be the start of another, so what it would trace
            // is not the scheme it was made of. A file that is no scheme is told as such.
            if (load.report.Outcome == TLumoApp::LoadOutcome::Cut && !NotAScheme(load.report))
                return nullptr;
            // A number line longer than any number is no damaged record but a file that is
            // not what it is named: it cannot be read.
            if (load.report.Overlong) return nullptr;
            break;
    }
    return std::move(load.root);
}

// Whether the file begins with the signature line of a scene file.
bool HasSceneSignature(const std::string& path) {
    QFile file(QFile::decodeName(path.c_str()));
    if (!file.open(QIODevice::ReadOnly)) return false;
    // The signature line as every scene file begins with it, blank and line end aside.
    static constexpr char kSignature[] = "VIRO CORP. 1996 TELPRAX";
    const QByteArray head = file.read(sizeof kSignature - 1);
    return head == kSignature;
}

}  // namespace

int RunTraceTool(const std::vector<std::string>& args) {
    SetFatalErrorHandler(nullptr, kExitFatal);
    const ParsedOptions parsed = ParseOptions(args);
    const TraceOptions& o = parsed.options;
    if (o.help) return WriteWhole("-", UsageText()) ? kExitOk : kExitFile;
    if (o.version) return WriteWhole("-", "lumo-trace " LUMO_VERSION "\n") ? kExitOk : kExitFile;
    if (!parsed.error.empty()) {
        Complain(parsed.error);
        std::fputs(Tr(QT_TRANSLATE_NOOP("LumoTrace", "Справка: lumo-trace --help\n")).c_str(),
                   stderr);
        return kExitUsage;
    }
    if (const std::string clash = NameClash(o); !clash.empty()) {
        Complain(clash);
        return kExitUsage;
    }

    PRayParm rp = StartRayParm();
    if (!o.rays.empty() && !LoadRayFile(o.rays, rp)) {
        Complain(Tr(QT_TRANSLATE_NOOP("LumoTrace", "Ошибка при Работе с  файлом ")) + o.rays);
        return kExitFile;
    }
    const bool fileUnstartable = UnstartableRays(rp) > 0;
    rp = ApplyOptions(o, rp);
    // Rays that cannot be started have no path and are left out of the results, which are
    // written all the same; that they are missing is told, and the run does not count as a
    // success: the ray file or the options that made them are at fault.
    const std::string lost = UnstartableMessage(rp);
    const int done = lost.empty() ? kExitOk : fileUnstartable ? kExitFile : kExitUsage;

    const std::unique_ptr<TLumoApp> App = LoadScene(o.scene);
    if (!App) return kExitFile;
    // Arguments given the wrong way round (a ray file, a picture as the scene) would trace an
    // empty scheme and say nothing.
    if (App->GetCount() == 0 && !HasSceneSignature(o.scene)) {
        Complain(o.scene +
                 Tr(QT_TRANSLATE_NOOP("LumoTrace",
                                      ": не файл схемы (нет строки подписи, не прочитано ни одного "
                                      "элемента)")));
        return kExitUsage;
    }

    if (!lost.empty()) Complain(lost);
    // The bundle and every source of the scheme, as "Запуск луча" traces them.
    const SceneLight light(rp, *App);
    if (o.stats)
        return WriteWhole("-", StatsJson(MeasureBundle(*App, light, o.threads))) ? done : kExitFile;

    return WriteOutputs(*App, light, o) ? done : kExitFile;
}
