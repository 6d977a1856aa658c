// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One launch traced on a thread of its own, so that the window's event loop goes on meanwhile:
// the bundle's rays are drawn onto a picture of the canvas as it stood when the launch began,
// and kept as they are traced. The picture is never shared: what was drawn since the last
// show is copied under a lock into a frame that the window copies onto its canvas when told.
// The scene must not change while the thread runs.

#include <QImage>
#include <QRect>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "scene/scene_light.h"
#include "scene/view_transform.h"

class KeptBundle;
class TLumoApp;

class LaunchThread {
public:
    // What the thread tells, from the thread itself: a frame is ready (told once until it is
    // taken), and the launch is over (the last thing it does).
    struct Told {
        std::function<void()> frameReady;
        std::function<void()> finished;
    };

    // Starts tracing `light` through `scene` at `view` onto a copy of `picture`, keeping the
    // paths in `kept`. With a delay the rays are traced one at a time, each shown and waited
    // for before the next; otherwise on every core, shown at least every 30 ms.
    LaunchThread(TLumoApp& scene, const SceneLight& light, const ViewTransform& view,
                 const QImage& picture, KeptBundle& kept, Told told);
    // Stops the launch and waits for the thread.
    ~LaunchThread();
    LaunchThread(const LaunchThread&) = delete;
    LaunchThread& operator=(const LaunchThread&) = delete;

    // Asks the launch to stop after the ray being handed over; from any thread.
    void Stop();
    // Waits for the thread to end (stopped, or its bundle done); from the window's thread.
    void Join();

    // What the last frame shows: the area drawn since the frame before and the rays done.
    struct Frame {
        QRect area;
        int done = 0;
    };
    // Copies the area drawn since the last call onto `canvas` (when it has the picture's
    // size) and says what it was.
    Frame TakeFrame(QImage& canvas);

private:
    class Progress;

    void Run(TLumoApp& scene, const ViewTransform& view, KeptBundle& kept);
    // On the thread: the area of its picture drawn since the last show goes into the frame;
    // the window is told of it, or told and waited for until it has taken it (or Stop).
    enum class Tell { No, Yes, AndWait };
    void Publish(const QRect& area, int done, Tell tell);
    // Sleeps for `ms` milliseconds, or until Stop.
    void Wait(int ms);

    const SceneLight light_;
    const int delayMs_;
    Told told_;
    QImage picture_;  // the thread's own

    std::mutex mutex_;
    std::condition_variable changed_;  // a frame taken, or Stop
    std::atomic<bool> stop_{false};
    QImage frame_;            // under the mutex: the picture as far as it was shown
    QRect frameArea_;         // under the mutex: drawn into the frame and not yet taken
    int frameDone_ = 0;       // under the mutex
    bool frameTold_ = false;  // under the mutex: a frame was told of and not yet taken

    std::thread thread_;
};
