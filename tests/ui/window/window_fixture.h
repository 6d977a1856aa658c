// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the window tests: a fresh main window over fresh program state, a chain of modal
// steps (dialogs, message boxes, file dialogs) answered in order, and pixel checks of the canvas.

#include <QAction>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "foundation/glass_table.h"
#include "modal_driver.h"
#include "persistence/text_file.h"
#include "render/ray_look.h"
#include "scene/lens.h"
#include "scene/plate.h"
#include "scene/scene_document.h"
#include "scene/scene_root.h"
#include "trace/ray_bundle.h"
#include "ui/commands.h"
#include "ui/dialogs/lumo_dialogs.h"
#include "ui/kind_editors.h"
#include "ui/main_menu.h"
#include "ui/main_window.h"
#include "ui/window_settings.h"

namespace lumo::test {

// The window's settings (and the file dialogs') live in a folder of the test program's own,
// never the user's; every test starts with none, whatever the one before left.
inline void ResetWindowSettings() {
    static QTemporaryDir folder;
    static const bool pointed = [] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        return true;
    }();
    (void)pointed;
    OpenWindowSettings()->clear();
}

// Every module-wide value the window reads or writes, back to its start value.
inline void ResetProgramState() {
    ResetWindowSettings();
    SetRayWidth(1);
    SetRaysToEdge(false);
    SetSpectralColors(false);
    IoError();
    DiscardFile();
    FileName.clear();
    FlagSave = true;
    RP = StartRayParm();
    ResetLastValues();
}

// The beeps of the program since the last OpenWindow.
inline int beeps = 0;

// A main window of a known size on the screen; its beeps are counted in `beeps`.
inline std::unique_ptr<TWin> OpenWindow(int width = 1000, int height = 700) {
    auto win = std::make_unique<TWin>();
    SetBeepHandler([] { ++beeps; });
    beeps = 0;
    win->resize(width, height);
    win->show();
    if (!QTest::qWaitForWindowExposed(win.get())) return nullptr;
    return win;
}

// Steps run one after the other, each on the next modal widget that shows. A step must close
// its widget (ModalAction fails the test otherwise).
using ModalStep = std::function<void(QWidget*)>;

class ModalSequence {
public:
    explicit ModalSequence(std::vector<ModalStep> steps) : steps_(std::move(steps)) { Arm(0); }
    ModalSequence(const ModalSequence&) = delete;
    ModalSequence& operator=(const ModalSequence&) = delete;

    int ran() const { return ran_; }
    bool finished() const { return ran_ == static_cast<int>(steps_.size()); }

private:
    void Arm(std::size_t i) {
        if (i >= steps_.size()) return;
        actions_.push_back(std::make_unique<ModalAction>([this, i](QWidget* w) {
            Arm(i + 1);  // before the step closes its widget, so the next one is caught
            ++ran_;
            steps_[i](w);
        }));
    }

    std::vector<ModalStep> steps_;
    std::vector<std::unique_ptr<ModalAction>> actions_;
    int ran_ = 0;
};

// What a message box showed.
struct BoxSeen {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

inline ModalStep Answer(QMessageBox::StandardButton button, BoxSeen* seen = nullptr) {
    return [button, seen](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) {
            QTest::qFail("expected a message box", __FILE__, __LINE__);
            return;
        }
        if (seen) *seen = {box->text(), box->windowTitle(), box->icon(), box->standardButtons()};
        QAbstractButton* b = box->button(button);
        if (!b) {
            QTest::qFail("the message box lacks the answer's button", __FILE__, __LINE__);
            return;
        }
        QTest::mouseClick(b, Qt::LeftButton);
    };
}

// Types a full path into Qt's file dialog and presses Return.
inline ModalStep ChooseFile(const QString& path, QFileDialog::AcceptMode* mode = nullptr,
                            QStringList* filters = nullptr) {
    return [path, mode, filters](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog) {
            QTest::qFail("expected a file dialog", __FILE__, __LINE__);
            return;
        }
        if (mode) *mode = dialog->acceptMode();
        if (filters) *filters = dialog->nameFilters();
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!edit) {
            QTest::qFail("the file dialog has no name field", __FILE__, __LINE__);
            dialog->reject();
            return;
        }
        edit->setText(path);
        QTest::keyClick(edit, Qt::Key_Return);
        if (dialog->isVisible()) {
            QTest::qFail("the file dialog did not take the path", __FILE__, __LINE__);
            dialog->reject();
        }
    };
}

// Cancels any dialog (a file dialog, a parameter dialog) as Escape does.
inline ModalStep CancelDialog() {
    return [](QWidget* w) {
        if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
    };
}

// Fills the named fields ("id101", ...) of a parameter dialog and clicks the button `id`.
inline ModalStep FillAndPress(std::map<QString, QString> fields, int id,
                              QString* dialogName = nullptr) {
    return [fields = std::move(fields), id, dialogName](QWidget* w) {
        if (dialogName) *dialogName = w->objectName();
        for (const auto& [name, text] : fields) {
            auto* edit = w->findChild<QLineEdit*>(name);
            if (!edit) {
                QTest::qFail(qPrintable("no field " + name), __FILE__, __LINE__);
                continue;
            }
            Retype(edit, text);
        }
        auto* button = w->findChild<QPushButton*>(QStringLiteral("id%1").arg(id));
        if (!button) {
            QTest::qFail(qPrintable(QStringLiteral("no button id%1").arg(id)), __FILE__, __LINE__);
            if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
            return;
        }
        QTest::mouseClick(button, Qt::LeftButton);
    };
}

inline ModalStep Press(int id, QString* dialogName = nullptr) {
    return FillAndPress({}, id, dialogName);
}

// Canvas pixels.
inline QRgb RgbOfColor(ColorType color) {
    const std::int32_t c = GetHColor(color);
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

inline int CountPixels(const QImage& image, QRgb rgb, QRect area = {}) {
    const QRect r = area.isNull() ? image.rect() : area.intersected(image.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF)) ++n;
    return n;
}

inline int CountRayPixels(const QImage& image, QRect area = {}) {
    int n = 0;
    for (ColorType c = 1; c <= 7; ++c) n += CountPixels(image, RgbOfColor(c), area);
    return n;
}

// Pixels that are neither the background nor the element colour.
inline int CountForeignPixels(const QImage& image) {
    const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y) & 0xFFFFFF;
            if (p != (white & 0xFFFFFF) && p != (black & 0xFFFFFF)) ++n;
        }
    return n;
}

// What the screen shows of the canvas (the offscreen platform grabs the window's backing store).
inline QImage ShownCanvas(TWin& win) {
    const QImage all = win.screen()->grabWindow(win.winId()).toImage();
    const QRect area(win.Canvas().mapTo(&win, QPoint(0, 0)), win.Canvas().size());
    return all.copy(area).convertToFormat(QImage::Format_RGB32);
}

inline bool ScreenShowsCanvas(TWin& win) {
    return ShownCanvas(win) == win.Canvas().Image().convertToFormat(QImage::Format_RGB32);
}

// A bundle of `count` (odd) horizontal rays 10 pixels apart, the first at y 40, red only.
inline PRayParm Ladder(int count, int delayMs) {
    PRayParm p = StartRayParm();
    p.KolvoRays = static_cast<std::uint16_t>(count - 1);
    p.XBegRay = 20;
    p.YBegRay = 40 + 10 * ((count - 1) / 2);
    p.AlRay = 0;
    p.StepY = 10;
    p.DelayRay = static_cast<std::uint16_t>(delayMs);
    return p;
}

inline int RedOnRow(const QImage& image, int y) {
    return CountPixels(image, RgbOfColor(1), QRect(0, y, image.width(), 1));
}

// The wheel turned by whole notches (up: positive) over the canvas pixel `at`.
inline void TurnWheel(QWidget* canvas, QPoint at, int notches,
                      Qt::MouseButtons held = Qt::NoButton) {
    QWheelEvent event(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), held,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas, &event);
}

// The item of the menu "Вид" with this text.
inline QAction* ViewItem(TWin& win, const QString& text) {
    for (QAction* a : win.ViewMenu()->actions())
        if (a->text() == text) return a;
    return nullptr;
}

// Waits, the events handled, until no bundle is being traced.
inline void WaitForTrace(TWin& win) { QTRY_VERIFY_WITH_TIMEOUT(!win.Launcher().Tracing(), 60000); }

// The command as its menu item gives it, and the trace it began, if any, to its end.
inline void Trigger(TWin& win, int command) {
    QAction* action = win.Command(command);
    QVERIFY(action != nullptr);
    action->trigger();
    WaitForTrace(win);
}

// "Запуск луча", to the end of the trace.
inline void Launch(TWin& win) {
    win.StartRay();
    WaitForTrace(win);
}

// Components built as the element commands build them.
inline void AddPlate(TLumoApp& root, const PCoord& at, P4Angle shape = TPlate::DefaultRecord()) {
    root.Insert(std::make_unique<TPlate>(&root, shape, at));
}

inline void AddLens(TLumoApp& root, const PCoord& at, PLensBuf lens = TLens::DefaultRecord()) {
    root.Insert(std::make_unique<TLens>(&root, lens, at));
}

inline void AddMirror(TLumoApp& root, const PCoord& at, HReal rad = 100, HReal al = 90) {
    root.Insert(std::make_unique<TSferMirror>(&root, rad, al, at));
}

// A pixel of the canvas that picks component `index` (the newest wins where they overlap).
inline QPoint PickPoint(TLumoApp& root, int index) {
    const PCoord c = root.GetEl(index)->Coord;
    for (int r = 0; r < 120; r += 2)
        for (int dy = -r; dy <= r; dy += 2)
            for (int dx = -r; dx <= r; dx += 2) {
                const int x = static_cast<int>(c.X) + dx, y = static_cast<int>(c.Y) + dy;
                int n = -1;
                if (root.MouseInt(x, y, n) && n == index) return {x, y};
            }
    return {-1, -1};
}

inline void ClickElement(TWin& win, int index) {
    const QPoint at = PickPoint(win.Scene(), index);
    QVERIFY2(at.x() >= 0, "no pixel picks the element");
    QTest::mouseClick(&win.Canvas(), Qt::LeftButton, {}, at);
}

// The scheme as it stands is what its file holds, as right after a load: the save question
// is asked only about what changes from here.
inline void TakeAsSaved(TWin& win) { win.Document().MarkSaved(); }

// The scheme as it stands is what no file holds: the save question is asked.
inline void TakeAsUnsaved(TWin& win) { win.Document().MarkUnsaved(); }

}  // namespace lumo::test
