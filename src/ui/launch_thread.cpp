// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/launch_thread.h"

#include <QElapsedTimer>
#include <chrono>
#include <cstring>

#include "render/picture_writer.h"
#include "render/scene_renderer.h"
#include "trace/kept_bundle.h"

namespace {

// The thread's picture is shown at least this often while a bundle is traced.
constexpr qint64 kShowEveryMs = 30;

// The pixels of `area` from one image into another of the same size and format.
void CopyArea(const QImage& from, QImage& to, const QRect& area) {
    const QRect within = area & from.rect();
    if (within.isEmpty()) return;
    const int depth = from.depth() / 8;
    const std::size_t bytes = static_cast<std::size_t>(within.width() * depth);
    for (int y = within.top(); y <= within.bottom(); ++y)
        std::memcpy(to.scanLine(y) + within.left() * depth,
                    from.constScanLine(y) + within.left() * depth, bytes);
}

}  // namespace

// Counts the rays handed over and tells when it is time to show them; the clock is read every
// so many rays, as many as about a millisecond takes, so that a fast bundle does not spend its
// time reading it.
class LaunchThread::Progress {
public:
    Progress() { shown_.start(); }

    int Done() const { return done_; }
    // One more ray handed over: true when the rays are to be shown now.
    bool Counted(bool everyRay) {
        ++done_;
        if (everyRay) return true;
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
    void Shown() { shown_.restart(); }

private:
    static constexpr int kMostBetweenLooks = 256;

    int done_ = 0;
    int nextLook_ = 0, lookEvery_ = 1;
    qint64 lastLook_ = 0;
    QElapsedTimer shown_;
};

LaunchThread::LaunchThread(TLumoApp& scene, const SceneLight& light, const ViewTransform& view,
                           const QImage& picture, KeptBundle& kept, Told told)
    : light_(light),
      delayMs_(light.Bundle().DelayRay),
      told_(std::move(told)),
      // Copies of their own: the canvas's image goes on being painted and shown meanwhile.
      picture_(picture.copy()),
      frame_(picture.copy()) {
    thread_ = std::thread([this, &scene, view, &kept] { Run(scene, view, kept); });
}

LaunchThread::~LaunchThread() {
    Stop();
    Join();
}

void LaunchThread::Join() {
    if (thread_.joinable()) thread_.join();
}

void LaunchThread::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
}

void LaunchThread::Wait(int ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop_.load(); });
}

LaunchThread::Frame LaunchThread::TakeFrame(QImage& canvas) {
    std::lock_guard<std::mutex> lock(mutex_);
    Frame frame{std::exchange(frameArea_, QRect()), frameDone_};
    frameTold_ = false;
    if (canvas.size() == frame_.size() && canvas.format() == frame_.format())
        CopyArea(frame_, canvas, frame.area);
    changed_.notify_all();
    return frame;
}

void LaunchThread::Publish(const QRect& area, int done, Tell tell) {
    bool ready = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        CopyArea(picture_, frame_, area);
        frameArea_ |= area;
        frameDone_ = done;
        ready = tell != Tell::No && !std::exchange(frameTold_, true);
    }
    if (ready) told_.frameReady();
    if (tell != Tell::AndWait) return;
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !frameTold_ || stop_; });
}

void LaunchThread::Run(TLumoApp& scene, const ViewTransform& view, KeptBundle& kept) {
    // The rays only: the elements are on the picture already. The renderer draws through its
    // own surface: the root is only read.
    PictureSurface surface(&picture_, view);
    Progress progress;
    {
        KeptBundle::Filler filler(kept, light_);
        const bool everyRay = delayMs_ > 0;
        // One hold for the whole bundle: every segment draws on the same open picture.
        surface.H_GetDC();
        SceneRenderer(scene, surface, view)
            .TraceAndDraw(
                light_, everyRay ? 1 : 0,
                [&](RayPath& path) {
                    filler.Taken(path);
                    if (progress.Counted(everyRay)) {
                        // With a delay every ray is shown whole as soon as it is traced;
                        // otherwise the lines gathered since the last look are painted
                        // meanwhile and shown by the next.
                        const QRect area = everyRay ? surface.TakeDirty() : surface.TakePainted();
                        // With a delay each ray is on the screen before the next is traced.
                        Publish(area, progress.Done(), everyRay ? Tell::AndWait : Tell::Yes);
                        if (!everyRay) surface.PaintGathered();
                        if (everyRay && !stop_) Wait(delayMs_);
                        progress.Shown();
                    }
                    return !stop_;
                },
                nullptr, [&filler](RayPath& path) { filler.Put(path); });
        surface.H_ReleaseDC();
    }
    // The rest is taken with the end.
    Publish(surface.TakeDirty(), progress.Done(), Tell::No);
    told_.finished();
}
