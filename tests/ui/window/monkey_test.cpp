// SPDX-License-Identifier: GPL-3.0-or-later
// The real main window played by a monkey: a seeded random stream of presses, drags, right
// clicks, wheel turns, keys and menu commands, every dialog and message box answered at random
// (files only inside a scratch folder). After every step the window must still be there and
// answer, every number of the scheme must be finite, the save question must follow the
// document and the canvas must show exactly the scheme of the document; every so often the
// whole history is taken back and made again and must give the scheme back.
//
// LUMO_MONKEY_SEED (one seed, or several separated by commas) replays a failure, and
// LUMO_MONKEY_STEPS stops each seed after that many steps; LUMO_MONKEY_SECONDS is the time
// of the whole run, shared by the seeds; LUMO_MONKEY_LOG prints every action as it comes.

#include <QDockWidget>
#include <QMenuBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "foundation/fatal_error.h"
#include "monkey_answers.h"
#include "monkey_checks.h"
#include "ui/desktop_commands.h"
#include "window_fixture.h"

#ifndef LUMO_MONKEY_DEFAULT_SECONDS
#define LUMO_MONKEY_DEFAULT_SECONDS 20
#endif

using namespace lumo::test;

namespace {

// A step that takes longer than this is a hang.
constexpr int kStepLimitSeconds = 20;
constexpr std::size_t kTrailLength = 25;
const QList<quint64> kDefaultSeeds = {20261223, 7, 4242};

// What a failure report says: the seed, the step and the last actions. Kept for the watchdog
// thread and the exit guards, which report without the test's help.
class Trail {
public:
    void Begin(quint64 seed, int step) {
        std::lock_guard lock(mutex_);
        seed_ = seed;
        step_ = step;
        started_ = std::chrono::steady_clock::now();
        running_ = true;
    }
    void Pause() {
        std::lock_guard lock(mutex_);
        running_ = false;
    }
    void Add(const QString& action) {
        std::lock_guard lock(mutex_);
        actions_.push_back(QStringLiteral("%1: %2").arg(step_).arg(action).toStdString());
        if (log_) std::fprintf(stderr, "monkey %s\n", actions_.back().c_str());
        if (actions_.size() > kTrailLength) actions_.pop_front();
    }
    std::string Report() const {
        std::lock_guard lock(mutex_);
        std::string r = "monkey seed " + std::to_string(seed_) + ", step " + std::to_string(step_) +
                        " (replay: LUMO_MONKEY_SEED=" + std::to_string(seed_) +
                        " LUMO_MONKEY_STEPS=" + std::to_string(step_ + 1) + "); last actions:\n";
        for (const std::string& a : actions_) r += "  " + a + "\n";
        return r;
    }
    // Seconds the current step has run, or 0 between steps.
    double Running() const {
        std::lock_guard lock(mutex_);
        if (!running_) return 0;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        actions_.clear();
        running_ = false;
    }

private:
    mutable std::mutex mutex_;
    const bool log_ = qEnvironmentVariableIsSet("LUMO_MONKEY_LOG");
    quint64 seed_ = 0;
    int step_ = 0;
    std::chrono::steady_clock::time_point started_;
    bool running_ = false;
    std::deque<std::string> actions_;
};

Trail trail;
std::atomic<bool> playing{false};

// A hung step never returns to the test: another thread ends the process with the report.
class Watchdog {
public:
    Watchdog()
        : thread_([this] {
              std::unique_lock lock(mutex_);
              while (!done_) {
                  wake_.wait_for(lock, std::chrono::milliseconds(250));
                  if (trail.Running() > kStepLimitSeconds) {
                      std::fprintf(stderr, "FAIL: a step took more than %d s: %s",
                                   kStepLimitSeconds, trail.Report().c_str());
                      std::fflush(stderr);
                      std::_Exit(3);
                  }
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;
};

// The program ending while the monkey plays (a fatal error, an exit) is a failure however the
// exit code reads.
void EndedWhilePlaying() {
    if (!playing) return;
    std::fprintf(stderr, "FAIL: the program ended during the monkey's play: %s",
                 trail.Report().c_str());
    std::fflush(stderr);
    std::_Exit(4);
}

void FatalWhilePlaying(const std::string& message) {
    std::fprintf(stderr, "FAIL: fatal error \"%s\"\n", message.c_str());
    EndedWhilePlaying();
}

// The offscreen platform says of every dock and dialog what it cannot do; nothing else is
// kept from the log.
QtMessageHandler forward = nullptr;
void QuietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(QStringLiteral("This plugin does not support")))
        return;
    if (forward) forward(type, context, text);
}

QList<quint64> Seeds() {
    const QByteArray given = qgetenv("LUMO_MONKEY_SEED");
    if (given.isEmpty()) return kDefaultSeeds;
    QList<quint64> seeds;
    for (const QByteArray& s : given.split(',')) {
        bool ok = false;
        const quint64 seed = s.trimmed().toULongLong(&ok);
        if (ok) seeds.append(seed);
    }
    return seeds;
}

int EnvNumber(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// The monkey: one random action of a user per step.
class Monkey {
public:
    Monkey(TWin& win, quint64 seed, const QString& scratch)
        : win_(win),
          rng_(seed),
          answers_(win, scratch, [](const QString& a) { trail.Add("  " + a); }) {
        CollectCommands(win.menuBar()->actions());
    }
    ~Monkey() { LetGo(); }

    // A window closed as the monkey asked is opened again; false when it was not asked.
    bool ReopenIfAsked() {
        if (!answers_.TakeCloseAsked() || win_.isVisible()) return false;
        trail.Add(QStringLiteral("closed as asked, opened again"));
        win_.show();
        return QTest::qWaitForWindowExposed(&win_);
    }

    void Step(int step) {
        answers_.Reseed(rng_() ^ static_cast<std::uint64_t>(step));
        // A share of every kind of action; the canvas and the menus most.
        struct Kind {
            int weight;
            void (Monkey::*act)();
        };
        static constexpr Kind kKinds[] = {
            {14, &Monkey::Click},       {12, &Monkey::LeftDrag},      {4, &Monkey::PressOnly},
            {4, &Monkey::MoveOnly},     {4, &Monkey::ReleaseOnly},    {8, &Monkey::Pan},
            {6, &Monkey::RightClick},   {7, &Monkey::Wheel},          {5, &Monkey::Shortcut},
            {16, &Monkey::MenuCommand}, {4, &Monkey::ElementListUse}, {2, &Monkey::Resize},
            {3, &Monkey::Key},          {1, &Monkey::Close}};
        int total = 0;
        for (const Kind& k : kKinds) total += k.weight;
        int roll = Uniform(1, total);
        for (const Kind& k : kKinds) {
            if (roll <= k.weight) return (this->*k.act)();
            roll -= k.weight;
        }
    }

    // No button left held for the next window.
    void LetGo() {
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::MiddleButton, Qt::RightButton}) {
            if (!(held_ & b)) continue;
            QTest::mouseRelease(&win_.Canvas(), b, {}, last_);
        }
        held_ = {};
    }

private:
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    std::size_t Pick(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
    }
    bool Chance(int percent) { return Uniform(1, 100) <= percent; }

    void CollectCommands(const QList<QAction*>& actions) {
        for (QAction* a : actions) {
            if (a->isSeparator()) continue;
            if (QMenu* menu = a->menu()) {
                CollectCommands(menu->actions());
                continue;
            }
            // A real printer is no place for a monkey (its dialog is cancelled should it open).
            if (a->text().startsWith(QStringLiteral("Печать"))) continue;
            // Closing is a step of its own, whose question is answered and window reopened.
            if (a == win_.Desktop().ExitAction()) continue;
            commands_.push_back(a);
        }
    }

    // A canvas pixel: on or near a component half the time, anywhere (a little beyond the
    // canvas too) otherwise.
    QPoint Point() {
        const TLumoApp& root = win_.Scene();
        const QSize size = win_.Canvas().size();
        const KeptBundle& rays = win_.Launcher().LastBundle();
        if (win_.Launcher().RaysShown() && rays.RayCount() > 0 && Chance(20)) {
            // On or beside a drawn ray, halfway between two of its points: the inspector's
            // click.
            const RayPath path = rays.Path(Pick(rays.RayCount()));
            std::vector<QPointF> points{
                {static_cast<double>(path.start.X), static_cast<double>(path.start.Y)}};
            for (const HitRecord& h : path.hits)
                points.emplace_back(static_cast<double>(h.x), static_cast<double>(h.y));
            const std::size_t i = Pick(points.size());
            const QPointF scene =
                i + 1 < points.size() ? (points[i] + points[i + 1]) / 2 : points[i];
            const QPointF at = win_.View().PixelPoint(scene);
            if (Near(at)) return at.toPoint() + QPoint(Uniform(-3, 3), Uniform(-3, 3));
        }
        if (root.GetCount() > 0 && Chance(50)) {
            const PCoord& c = root.Component(static_cast<int>(Pick(root.GetCount())))->Coord;
            const QPointF at =
                win_.View().PixelPoint(QPointF(static_cast<double>(c.X), static_cast<double>(c.Y)));
            if (Near(at)) return at.toPoint() + QPoint(Uniform(-40, 40), Uniform(-40, 40));
        }
        return {Uniform(-20, size.width() + 20), Uniform(-20, size.height() + 20)};
    }

    // A pixel that a mouse event can carry.
    static bool Near(QPointF at) {
        return std::isfinite(at.x()) && std::isfinite(at.y()) && std::abs(at.x()) < 1e6 &&
               std::abs(at.y()) < 1e6;
    }

    QString At(QPoint p) { return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y()); }

    void Press(Qt::MouseButton b, QPoint at, Qt::KeyboardModifiers mods = {}) {
        trail.Add(QStringLiteral("press %1 at %2").arg(int(b)).arg(At(at)));
        held_ |= b;
        last_ = at;
        QTest::mousePress(&win_.Canvas(), b, mods, at);
    }
    void Release(Qt::MouseButton b, QPoint at) {
        trail.Add(QStringLiteral("release %1 at %2").arg(int(b)).arg(At(at)));
        held_ &= ~b;
        last_ = at;
        QTest::mouseRelease(&win_.Canvas(), b, {}, at);
    }
    void MoveTo(QPoint at) {
        last_ = at;
        QTest::mouseMove(&win_.Canvas(), at);
    }
    void Wander(int moves) {
        QString path;
        for (int i = 0; i < moves; ++i) {
            const QPoint to =
                Chance(70) ? last_ + QPoint(Uniform(-60, 60), Uniform(-60, 60)) : Point();
            path += " " + At(to);
            MoveTo(to);
            if (Chance(10)) {
                // A right click in the middle of a drag turns the element.
                trail.Add("moved" + path + ", right click");
                path.clear();
                QTest::mousePress(&win_.Canvas(), Qt::RightButton, {}, to);
                QTest::mouseRelease(&win_.Canvas(), Qt::RightButton, {}, to);
            }
        }
        if (!path.isEmpty()) trail.Add("moved" + path);
    }

    void Click() {
        const QPoint at = Point();
        Press(Qt::LeftButton, at);
        Release(Qt::LeftButton, at);
    }
    void LeftDrag() {
        Press(Qt::LeftButton, Point());
        Wander(Uniform(1, 8));
        if (Chance(85)) Release(Qt::LeftButton, Chance(80) ? last_ : Point());
    }
    void PressOnly() {
        const Qt::MouseButton b = Chance(70) ? Qt::LeftButton : Qt::MiddleButton;
        Press(b, Point());
    }
    void MoveOnly() { Wander(Uniform(1, 4)); }
    void ReleaseOnly() {
        const Qt::MouseButton b = Chance(70) ? Qt::LeftButton : Qt::MiddleButton;
        Release(b, Chance(50) ? last_ : Point());
    }
    // The middle button, or Space with the left one.
    void Pan() {
        const bool space = Chance(40);
        if (space) {
            trail.Add("Space down");
            QTest::keyPress(&win_.Canvas(), Qt::Key_Space);
        }
        const Qt::MouseButton b = space ? Qt::LeftButton : Qt::MiddleButton;
        Press(b, Point());
        Wander(Uniform(1, 5));
        Release(b, last_);
        if (space) {
            trail.Add("Space up");
            QTest::keyRelease(&win_.Canvas(), Qt::Key_Space);
        }
    }
    void RightClick() {
        const QPoint at = Point();
        Press(Qt::RightButton, at);
        Release(Qt::RightButton, at);
    }
    void Wheel() {
        static const int kDeltas[] = {120, -120, 240, -360, 15, -15, 60, 1200, -1200, 48000};
        const int delta = kDeltas[Pick(std::size(kDeltas))];
        const QPoint at = Point();
        trail.Add(QStringLiteral("wheel %1 at %2").arg(delta).arg(At(at)));
        QWheelEvent event(at, win_.Canvas().mapToGlobal(at), QPoint(), QPoint(0, delta), held_,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&win_.Canvas(), &event);
    }
    QWidget* KeyTarget() {
        QWidget* focus = QApplication::focusWidget();
        return focus != nullptr && focus->window() == &win_ ? focus : &win_.Canvas();
    }
    void Shortcut() {
        struct Combo {
            Qt::Key key;
            Qt::KeyboardModifiers mods;
        };
        static const Combo kCombos[] = {{Qt::Key_Z, Qt::ControlModifier},
                                        {Qt::Key_Y, Qt::ControlModifier},
                                        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
                                        {Qt::Key_Plus, Qt::ControlModifier},
                                        {Qt::Key_Equal, Qt::ControlModifier},
                                        {Qt::Key_Minus, Qt::ControlModifier},
                                        {Qt::Key_0, Qt::ControlModifier}};
        const Combo& c = kCombos[Pick(std::size(kCombos))];
        trail.Add(QStringLiteral("key %1 with %2").arg(c.key, 0, 16).arg(int(c.mods), 0, 16));
        QTest::keyClick(KeyTarget(), c.key, c.mods);
    }
    void Key() {
        static const Qt::Key kKeys[] = {Qt::Key_Escape, Qt::Key_Delete,   Qt::Key_Return,
                                        Qt::Key_Enter,  Qt::Key_Left,     Qt::Key_Right,
                                        Qt::Key_Up,     Qt::Key_Down,     Qt::Key_Space,
                                        Qt::Key_Tab,    Qt::Key_Backspace};
        const Qt::Key key = Chance(70) ? kKeys[Pick(std::size(kKeys))]
                                       : static_cast<Qt::Key>(Qt::Key_A + Uniform(0, 25));
        trail.Add(QStringLiteral("key %1").arg(key, 0, 16));
        QTest::keyClick(KeyTarget(), key);
    }
    void MenuCommand() {
        if (commands_.empty()) return;
        QAction* a = commands_[Pick(commands_.size())];
        trail.Add("menu \"" + a->text() + "\"");
        // A drag held while a command comes (a shortcut) or let go on the way to the menu.
        const bool letGoFirst = Chance(50);
        if (letGoFirst) LetGo();
        if (a->isEnabled()) a->trigger();
        if (!letGoFirst) LetGo();
    }
    void ElementListUse() {
        ElementListDock& dock = win_.ElementList();
        QTableView& view = dock.View();
        const int rows = view.model() ? view.model()->rowCount() : 0;
        if (!dock.isVisible() || rows == 0) return MenuCommand();
        const int row = static_cast<int>(Pick(rows));
        const QPoint at = view.visualRect(view.model()->index(row, 0)).center();
        switch (Uniform(0, 2)) {
            case 0:
                trail.Add(QStringLiteral("list: click row %1").arg(row));
                QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
                break;
            case 1:
                trail.Add(QStringLiteral("list: double click row %1").arg(row));
                QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
                break;
            default: {
                static const Qt::Key kKeys[] = {Qt::Key_Return, Qt::Key_Delete, Qt::Key_Up,
                                                Qt::Key_Down, Qt::Key_Escape};
                const Qt::Key key = kKeys[Pick(std::size(kKeys))];
                trail.Add(QStringLiteral("list: key %1").arg(key, 0, 16));
                QTest::keyClick(&view, key);
            }
        }
    }
    // The window's close button: the save question is answered at random, and a window that
    // closed as asked is opened again for the next step.
    void Close() {
        trail.Add(QStringLiteral("close the window"));
        answers_.AskClose();
    }
    void Resize() {
        // Now and then as small as the window goes, with hardly any canvas left.
        const QSize size = Chance(20) ? QSize(Uniform(1, 60), Uniform(1, 60))
                                      : QSize(Uniform(200, 1400), Uniform(150, 1000));
        trail.Add(QStringLiteral("resize to %1x%2").arg(size.width()).arg(size.height()));
        win_.resize(size);
    }

    TWin& win_;
    std::mt19937_64 rng_;
    MonkeyAnswers answers_;
    std::vector<QAction*> commands_;
    Qt::MouseButtons held_;
    QPoint last_;
};

// Lets what a step set going come to rest: no modal widget, no trace, nothing posted. What
// the end of a wait sets going (the close asked for during a trace, made once it is over) is
// let come to rest too.
void Settle(TWin& win) {
    bool again = false;
    do {
        const bool tracing = win.Launcher().Tracing();
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        bool waited = false;
        while (QApplication::activeModalWidget() != nullptr || win.Launcher().Tracing()) {
            QTest::qWait(5);
            waited = true;
        }
        again = waited || tracing;
    } while (again);
}

// Every so many steps, and at the end, the whole history is taken back and made again.
constexpr int kHistoryEvery = 50;

// `saved`: the bytes of each saved revision met so far in the run.
QString Fault(TWin& win, bool closed, bool history, std::map<SceneRevision, QByteArray>& saved) {
    if (closed) return QStringLiteral("the window closed unasked");
    if (!win.isVisible()) return QStringLiteral("the window is not shown");
    QString fault = CheckFiniteGeometry(win);
    if (fault.isEmpty()) fault = CheckElementList(win);
    // A drag's moves become a change of the file when the drag ends (or is abandoned).
    if (fault.isEmpty() && !win.Drag().DragInProgress()) fault = CheckSaveQuestion(win, saved);
    if (fault.isEmpty()) fault = CheckCanvasShowsDocument(win);
    if (fault.isEmpty() && history && !win.Drag().DragInProgress()) {
        fault = CheckHistoryRoundTrip(win);
        Settle(win);
        if (fault.isEmpty()) fault = CheckCanvasShowsDocument(win);
    }
    return fault;
}

}  // namespace

class MonkeyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(scratch_.isValid());
        // Whatever a relative name might write lands in the scratch folder.
        QVERIFY(QDir::setCurrent(scratch_.path()));
        forward = qInstallMessageHandler(QuietPlatform);
        std::atexit(EndedWhilePlaying);
        SetFatalErrorHandler(FatalWhilePlaying, 4);
        seconds_ = EnvNumber("LUMO_MONKEY_SECONDS", LUMO_MONKEY_DEFAULT_SECONDS);
        steps_ = EnvNumber("LUMO_MONKEY_STEPS", 0);
    }
    void cleanupTestCase() {
        SetFatalErrorHandler(nullptr);
        qInstallMessageHandler(forward);
    }

    void survivesRandomUse_data() {
        QTest::addColumn<quint64>("seed");
        for (quint64 seed : Seeds()) QTest::addRow("seed %llu", seed) << seed;
    }
    void survivesRandomUse() {
        QFETCH(quint64, seed);
        ResetProgramState();
        const QString folder = PrepareScratch(seed);
        std::unique_ptr<TWin> win = OpenWindow();
        QVERIFY(win);
        closed_ = false;
        QObject::connect(qApp, &QGuiApplication::lastWindowClosed, win.get(),
                         [this] { closed_ = true; });
        const qint64 budgetMs = 1000LL * seconds_ / std::max<qsizetype>(1, Seeds().size());

        Watchdog watchdog;
        QElapsedTimer spent;
        spent.start();
        int step = 0;
        QString fault;
        std::map<SceneRevision, QByteArray> saved;
        {
            Monkey monkey(*win, seed, folder);
            playing = true;
            for (; steps_ > 0 ? step < steps_ : spent.elapsed() < budgetMs; ++step) {
                trail.Begin(seed, step);
                monkey.Step(step);
                Settle(*win);
                if (monkey.ReopenIfAsked()) closed_ = false;
                fault = Fault(*win, closed_, step % kHistoryEvery == kHistoryEvery - 1, saved);
                if (!fault.isEmpty()) break;
            }
            monkey.LetGo();
            Settle(*win);
            if (fault.isEmpty()) fault = Fault(*win, closed_, true, saved);
            trail.Pause();
            playing = false;
        }
        if (!fault.isEmpty()) {
            const std::string report = trail.Report();
            trail.Clear();
            QFAIL(qPrintable(fault + "\n" + QString::fromStdString(report)));
        }
        trail.Clear();
        qInfo("seed %llu: %d steps in %.1f s", seed, step, spent.elapsed() / 1000.0);
        win.reset();
        ResetProgramState();
    }

private:
    // A folder of its own for the seed, holding what the file dialogs may be answered with:
    // folders, files of garbage, empty files and the examples.
    QString PrepareScratch(quint64 seed) {
        const QString folder = scratch_.filePath(QString::number(seed));
        QDir().mkpath(folder + "/folder");
        QDir().mkpath(folder + "/readonly");
        QFile::setPermissions(folder + "/readonly", QFile::ReadOwner | QFile::ExeOwner);
        std::mt19937_64 bytes(seed);
        for (const char* name : {"garbage.lum", "garbage.RAY"}) {
            QFile f(folder + "/" + name);
            if (!f.open(QIODevice::WriteOnly)) continue;
            QByteArray junk;
            for (int i = 0; i < 300; ++i) junk.append(static_cast<char>(bytes() & 0xFF));
            f.write(junk);
        }
        // The examples, for scenes and bundles of substance.
        for (const QFileInfo& example :
             QDir(QStringLiteral(LUMO_EXAMPLES_DIR)).entryInfoList({"*.lum", "*.RAY"}, QDir::Files))
            QFile::copy(example.filePath(), folder + "/" + example.fileName());
        for (const char* name : {"empty.lum", "empty.RAY"}) {
            QFile f(folder + "/" + name);
            if (f.open(QIODevice::WriteOnly)) f.close();
        }
        return folder;
    }

    QTemporaryDir scratch_;
    int seconds_ = LUMO_MONKEY_DEFAULT_SECONDS;
    int steps_ = 0;
    bool closed_ = false;
};

QTEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
