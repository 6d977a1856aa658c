// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drives modal dialogs and message boxes from a test. exec() blocks the test function, so the
// user's part is handed over beforehand and runs inside the modal loop once the widget shows.
//
//     ModalAction user([&](QWidget* w) { ...fill fields, click a button... });
//     const int code = GetHLens(&owner, lens);
//     QVERIFY(user.ran());

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>

namespace lumo::test {

// Runs `action` once on the next modal widget (dialog or message box) that becomes active
// after construction, while this object lives. The action must close the widget: one left
// open is rejected and the test fails, so a failed check inside an action cannot hang the test.
class ModalAction {
public:
    explicit ModalAction(std::function<void(QWidget*)> action)
        : action_(std::move(action)), before_(QApplication::activeModalWidget()) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
        guard_.setInterval(100);
        QObject::connect(&guard_, &QTimer::timeout, [this] { Guard(); });
    }
    ModalAction(const ModalAction&) = delete;
    ModalAction& operator=(const ModalAction&) = delete;

    bool ran() const { return ran_; }

private:
    void Poll() {
        QWidget* w = QApplication::activeModalWidget();
        if (w == nullptr || w == before_ || !w->isVisible()) return;
        timer_.stop();
        ran_ = true;
        QPointer<QWidget> target = w;
        current_ = w;
        guard_.start();
        action_(w);
        guard_.stop();
        if (target && target->isVisible()) {
            QTest::qFail("the test left a modal widget open", __FILE__, __LINE__);
            if (auto* dialog = qobject_cast<QDialog*>(target.data())) {
                dialog->reject();
            } else {
                target->close();
            }
        }
    }

    // While the action runs, a modal widget that opens above its widget and is not answered
    // (no ModalAction of its own) would block the action for ever: it is closed, and the test
    // fails.
    void Guard() {
        QWidget* top = QApplication::activeModalWidget();
        if (top == nullptr || top == current_ || top != unanswered_) {
            unanswered_ = top;
            unansweredFor_.start();
            return;
        }
        if (unansweredFor_.elapsed() < 3000) return;
        QTest::qFail("an unexpected modal widget opened", __FILE__, __LINE__);
        if (auto* box = qobject_cast<QMessageBox*>(top)) {
            qWarning("unexpected message box: %s", qPrintable(box->text()));
        }
        if (auto* dialog = qobject_cast<QDialog*>(top)) {
            dialog->reject();
        } else {
            top->close();
        }
    }

    std::function<void(QWidget*)> action_;
    QPointer<QWidget> before_;
    QTimer timer_;
    QTimer guard_;
    QPointer<QWidget> current_;
    QPointer<QWidget> unanswered_;
    QElapsedTimer unansweredFor_;
    bool ran_ = false;
};

// Answers the next message box with `button`, keeping its text for the test to look at.
class MessageBoxAnswer {
public:
    explicit MessageBoxAnswer(QMessageBox::StandardButton button = QMessageBox::Ok)
        : action_([this, button](QWidget* w) {
              auto* box = qobject_cast<QMessageBox*>(w);
              QVERIFY2(box != nullptr, "the modal widget is not a message box");
              text_ = box->text();
              title_ = box->windowTitle();
              QAbstractButton* answer = box->button(button);
              QVERIFY2(answer != nullptr, "the message box lacks the answer's button");
              QTest::mouseClick(answer, Qt::LeftButton);
          }) {}

    bool shown() const { return action_.ran(); }
    const QString& text() const { return text_; }
    const QString& title() const { return title_; }

private:
    QString text_;
    QString title_;
    ModalAction action_;
};

// Replaces the text of a field as a user does: click into it, select all, type.
inline void Retype(QLineEdit* edit, const QString& text) {
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// A key pressed where the user's focus is in the widget (the widget itself when none).
inline void PressKey(QWidget* window, Qt::Key key) {
    QWidget* focus = window->focusWidget();
    QTest::keyClick(focus != nullptr ? focus : window, key);
}

}  // namespace lumo::test
