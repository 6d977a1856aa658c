// The commands of the menu "Лучи": launching the bundle, its dialog and its files.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

#include "persistence/ray_file.h"
#include "persistence/text_file.h"
#include "render/scene_renderer.h"
#include "scene/scene_root.h"
#include "trace/ray_bundle.h"
#include "ui/dialogs/lumo_dialogs.h"
#include "ui/file_dialogs.h"
#include "ui/focus_dock.h"
#include "ui/main_window.h"
#include "ui/ray_hits_dock.h"
#include "ui/status_line.h"
#include "ui/trace_guard.h"

namespace {

const QString kRayPattern = QStringLiteral("*.RAY");

// The canvas is shown at least this often while a bundle is traced.
constexpr qint64 kShowEveryMs = 30;

// Shows the rays as they come, tells `report` how many are done whenever it shows them, keeps
// their paths and lets Escape stop the bundle.
class WindowProgress : public BundleObserver {
public:
    WindowProgress(LumoCanvas& canvas, TraceGuard& guard, const PRayParm& rp,
                   std::function<void(int)> report, KeptBundle& kept)
        : canvas_(canvas),
          guard_(guard),
          delayMs_(rp.DelayRay),
          report_(std::move(report)),
          kept_(kept, rp) {
        shown_.start();
    }

    // Kept by the tracing threads; this thread only counts them.
    bool FollowsRays() const override { return false; }
    void Traced(const RayPath& path) const override { kept_.Put(path); }
    void PathTraced(RayPath& path) override { kept_.Taken(path); }

    bool KeepGoing() override {
        ++done_;
        if (delayMs_ > 0 || TimeToShow()) {
            report_(done_);
            // With a delay every ray is shown as soon as it is traced.
            if (delayMs_ > 0)
                canvas_.ShowDirtyNow();
            else
                canvas_.ShowPaintedNow();
            QCoreApplication::processEvents();
            if (delayMs_ > 0 && !guard_.StopRequested()) guard_.Wait(delayMs_);
            shown_.restart();
        }
        return !guard_.StopRequested();
    }

private:
    // The clock is read every so many rays, as many as about a millisecond takes, so that a
    // fast bundle does not spend its time reading it.
    bool TimeToShow() {
        if (done_ < nextLook_) return false;
        const qint64 now = shown_.elapsed();
        const qint64 since = now - lastLook_;
        lastLook_ = now;
        if (since < 1 && lookEvery_ < kMostBetweenLooks) lookEvery_ *= 2;
        if (since > 4 && lookEvery_ > 1) lookEvery_ /= 2;
        nextLook_ = done_ + lookEvery_;
        if (now < kShowEveryMs) return false;
        lastLook_ = 0;
        return true;
    }

    static constexpr int kMostBetweenLooks = 256;

    LumoCanvas& canvas_;
    TraceGuard& guard_;
    int delayMs_;
    std::function<void(int)> report_;
    KeptBundle::Filler kept_;
    int done_ = 0;
    int nextLook_ = 0, lookEvery_ = 1;
    qint64 lastLook_ = 0;
    QElapsedTimer shown_;
};

QString RayFileError(const QString& path) {
    return TWin::tr("Ошибка при Работе с  файлом %1").arg(path);
}

}  // namespace

void TWin::StartRay() {
    if (tracing_) return;
    tracing_ = true;
    bool closeAsked = false;
    status_->TraceBegan(BundleRayCount(RP));
    {
        TraceGuard guard;
        // The inspected ray goes with the bundle it belonged to.
        rayInspector_->Forget();
        focusDock_->Forget();
        launched_ = RP;
        WindowProgress progress(
            *canvas_, guard, RP,
            [this, &guard](int done) { status_->TraceProgress(done, guard.CloseRequested(this)); },
            lastBundle_);
        // One hold for the whole bundle: every segment draws on the same open canvas. With a
        // delay the rays are traced one at a time, each shown before the next is traced;
        // otherwise on every core, shown in the same order.
        canvas_->H_GetDC();
        SceneRenderer(*App, *canvas_, canvas_->View()).Launch(RP, &progress, RP.DelayRay > 0 ? 1 : 0);
        canvas_->H_ReleaseDC();
        closeAsked = guard.CloseRequested(this);
    }
    // A bundle far smaller than the one before leaves that one's memory free.
    lastBundle_.Trim();
    raysShown_ = true;
    tracing_ = false;
    // What the kept paths went through, so that they are drawn again while it stays so.
    launch_.Launched(doc_->Revision(), RP);
    liveCut_ = false;
    ReadFocus();
    status_->TraceEnded();
    // A close asked for during the trace is made now, with its save question, once the
    // command that traced is over.
    if (closeAsked) QTimer::singleShot(0, this, [this] { close(); });
}

int TWin::RayDialog() {
    PRayParm work = RP;
    if (RayDial(this, work) != 1) return 2;
    ChangeBundle(work, tr("изменение параметров пучка"));
    return 1;
}

void TWin::ReadRay() {
    const QString path = AskOpenPath(this, kRayPattern);
    if (path.isEmpty()) return;
    Beep();
    PRayParm work;
    if (!LoadRayFile(path.toStdString(), work)) {
        App->ErrorMessage(RayFileError(path).toStdString());
        return;
    }
    ChangeBundle(work, tr("чтение файла лучей"));
}

void TWin::WriteRay() {
    const QString path = AskSavePath(this, kRayPattern);
    if (path.isEmpty()) return;
    Beep();
    if (!SaveRayFile(path.toStdString(), RP)) App->ErrorMessage(RayFileError(path).toStdString());
}
