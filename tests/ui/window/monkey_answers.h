// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The monkey's hand on whatever opens modally while it plays: every dialog and message box is
// answered with random input (field texts from sound numbers to garbage, boxes toggled, any of
// its buttons), file dialogs with paths inside a scratch folder only, the print dialog always
// cancelled, and a bundle that traces too long is stopped with Escape as a user stops it.
//
// It polls on a timer of its own and answers from single-shot timers, so that a box opened by
// an answer (a refused field) is answered in its turn while the answer that opened it waits.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "ui/main_window.h"

namespace lumo::test {

class MonkeyAnswers : public QObject {
public:
    // `note` is told of every answer, for the trail of a failure.
    MonkeyAnswers(TWin& win, QString scratch, std::function<void(const QString&)> note)
        : win_(win), scratch_(std::move(scratch)), note_(std::move(note)) {
        tick_.setInterval(5);
        QObject::connect(&tick_, &QTimer::timeout, this, [this] { Tick(); });
        tick_.start();
    }

    // The answers of one step of the monkey come from their own stream, so that a step does
    // the same whatever the timing of the steps before it.
    void Reseed(std::uint64_t seed) { rng_.seed(seed); }

    // Whether the window was asked to close since the last call.
    bool TakeCloseAsked() { return std::exchange(closeAsked_, false); }
    void AskClose() {
        closeAsked_ = true;
        win_.close();
    }

private:
    // A random text for a dialog field: sound values mostly, and every kind of bad one.
    QString RandomField() {
        static const char* const kTexts[] = {
            "",      "0",     "1",      "-1",      "2",       "7",        "8",
            "9",     "100",   "-100",   "0.5",     "1,5",     " 12 ",     "1e3",
            "-1e3",  "1e308", "1e4000", "-1e4000", "1e-4000", "12345678", "99999999999999999999",
            "65535", "65536", "-32768", "32768",   "nan",     "NaN",      "inf",
            "-inf",  "abc",   "1.2.3",  "--5",     "+",       "e",        "0x10",
            "1e",    "  ",    "∞",      "1/0",     "360",     "-360",     "720",
            "1e18",  "-0",    ".",      "5."};
        switch (Pick(4)) {
            case 0:
                return QString::number(Uniform(-2000, 2000));
            case 1:
                return QString::number(Uniform(-400000, 400000) / 100.0);
            default:
                return QString::fromUtf8(kTexts[Pick(std::size(kTexts))]);
        }
    }

    std::size_t Pick(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
    }
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool Chance(int percent) { return Uniform(1, 100) <= percent; }

    void Tick() {
        StopLongTrace();
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) return;
        if (modal == answered_) {
            // Still open after an answer (a refused field, a folder typed into a file
            // dialog): answered again, and closed for good after a few tries.
            if (answeredAt_.elapsed() < 200) return;
            ++tries_;
        } else {
            tries_ = 0;
        }
        answered_ = modal;
        answeredAt_.start();
        QPointer<QWidget> target = modal;
        const bool last = tries_ >= 5;
        QTimer::singleShot(0, this, [this, target, last] {
            if (!target || !target->isVisible()) return;
            if (last)
                GiveUp(target);
            else
                Answer(target);
        });
    }

    // A trace is let run for a random while, then stopped as a user stops it.
    void StopLongTrace() {
        if (!win_.Launcher().Tracing()) {
            traceSeen_ = false;
            return;
        }
        if (!traceSeen_) {
            traceSeen_ = true;
            traceFor_.start();
            traceLimitMs_ = Uniform(0, 400);
            // A close asked for during a trace is to be asked about once it stops.
            if (Chance(5)) {
                note_(QStringLiteral("close the window during the trace"));
                AskClose();
            }
            return;
        }
        if (traceFor_.elapsed() < traceLimitMs_) return;
        note_(QStringLiteral("Escape during the trace"));
        traceLimitMs_ = 200;
        traceFor_.start();
        QTest::keyClick(&win_, Qt::Key_Escape);
    }

    void Answer(QWidget* w) {
        if (auto* print = qobject_cast<QPrintDialog*>(w)) {
            note_(QStringLiteral("print dialog cancelled"));
            print->reject();
        } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
            AnswerBox(box);
        } else if (auto* files = qobject_cast<QFileDialog*>(w)) {
            AnswerFiles(files);
        } else if (auto* dialog = qobject_cast<QDialog*>(w)) {
            AnswerFields(dialog);
        } else {
            note_("closed " + w->objectName());
            w->close();
        }
    }

    void AnswerBox(QMessageBox* box) {
        const QList<QAbstractButton*> buttons = box->buttons();
        if (buttons.isEmpty()) {
            box->reject();
            return;
        }
        QAbstractButton* b = buttons[static_cast<qsizetype>(Pick(buttons.size()))];
        note_(QStringLiteral("box \"%1\": %2").arg(box->text().left(60), b->text()));
        b->click();
    }

    void AnswerFiles(QFileDialog* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (edit == nullptr || Chance(15)) {
            note_(QStringLiteral("file dialog cancelled"));
            dialog->reject();
            return;
        }
        static const char* const kNames[] = {
            "a.lum", "b.lum", "a.RAY", "b.RAY", "picture.png", "picture.svg", "noext",
            "garbage.lum", "garbage.RAY", "empty.lum", "empty.RAY", "folder", "missing/x.lum",
            "мой файл.lum", "a.lum.png", "picture.SVG", "folder/in.lum", "readonly/x.lum", ".lum",
            "a.txt",
            // The examples.
            "lens_focus.lum", "lens_focus.RAY", "telescope.lum", "telescope.RAY",
            "prism_dispersion.lum", "prism_dispersion.RAY", "mirror_focus.lum", "mirror_focus.RAY",
            "right_angle_prism.lum", "plate_shift.lum", "plate_shift.RAY", "pentaprism.lum",
            "pentaprism.RAY", "half_disc_critical_angle.lum", "half_disc_critical_angle.RAY",
            "crown_lens.lum", "crown_lens.RAY", "thin_lens_focus.lum", "thin_lens_focus.RAY",
            "ideal_mirror_focus.lum", "achromatic_doublet.lum", "achromatic_doublet.RAY",
            "lens_in_water.lum", "bubble_in_glass.lum", "fibre.lum", "fibre.RAY"};
        const QString path =
            QDir(scratch_).filePath(QString::fromUtf8(kNames[Pick(std::size(kNames))]));
        note_("file dialog: " + QDir(scratch_).relativeFilePath(path));
        if (Chance(20)) {
            const QStringList filters = dialog->nameFilters();
            if (!filters.isEmpty())
                dialog->selectNameFilter(filters[static_cast<qsizetype>(Pick(filters.size()))]);
        }
        edit->setText(path);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    void AnswerFields(QDialog* dialog) {
        QString fields;
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
            if (!edit->isVisible() || !Chance(30)) continue;
            const QString text = RandomField();
            fields += QStringLiteral(" %1=\"%2\"").arg(edit->objectName(), text);
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            TypeText(edit, text);
        }
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
            if (!box->isVisible() || !Chance(25)) continue;
            fields += QStringLiteral(" %1 toggled").arg(box->objectName());
            box->click();
        }
        std::vector<QPushButton*> buttons;
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->isVisible() && b->isEnabled()) buttons.push_back(b);
        if (buttons.empty() || Chance(10)) {
            note_(QStringLiteral("dialog %1:%2 Escape").arg(dialog->objectName(), fields));
            QTest::keyClick(dialog, Qt::Key_Escape);
            if (dialog->isVisible()) dialog->reject();
            return;
        }
        QPushButton* b = buttons[Pick(buttons.size())];
        note_(QStringLiteral("dialog %1:%2 button %3 \"%4\"")
                  .arg(dialog->objectName(), fields, b->objectName(), b->text()));
        b->click();
    }

    // Typed as a keyboard types it, letters beyond Latin-1 too.
    static void TypeText(QWidget* w, const QString& text) {
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(w, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(w, &release);
        }
    }

    // A widget that no answer closed.
    void GiveUp(QWidget* w) {
        note_("gave up on " + w->objectName());
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            if (!box->buttons().isEmpty()) box->buttons().first()->click();
        }
        if (!w->isVisible()) return;
        if (auto* dialog = qobject_cast<QDialog*>(w))
            dialog->reject();
        else
            w->close();
    }

    TWin& win_;
    QString scratch_;
    std::function<void(const QString&)> note_;
    std::mt19937_64 rng_{1};
    QTimer tick_;
    QPointer<QWidget> answered_;
    QElapsedTimer answeredAt_;
    int tries_ = 0;
    bool traceSeen_ = false;
    QElapsedTimer traceFor_;
    int traceLimitMs_ = 0;
    bool closeAsked_ = false;
};

}  // namespace lumo::test
