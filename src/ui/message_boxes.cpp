// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/message_boxes.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>

#include "ui/core_texts.h"

namespace {

// Where this file's texts are found among the translations.
struct MessageBoxes {
    Q_DECLARE_TR_FUNCTIONS(MessageBoxes)
};

// A question with no Cancel: Escape and the window's close button would answer No, and No
// throws unsaved work away. Only a click (or the keyboard on a button) answers it.
class YesNoBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// The same question, which Escape and the close button leave unanswered: the box closes with
// no button clicked.
class AbandonableBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Cancel)) {
            event->accept();
            reject();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    // QMessageBox would click No for it.
    void closeEvent(QCloseEvent* event) override { QDialog::closeEvent(event); }
};

}  // namespace

bool AskYesNo(QWidget* owner, const QString& caption, const QString& text, QMessageBox::Icon icon) {
    YesNoBox box(icon, caption, text, QMessageBox::Yes | QMessageBox::No, owner);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

YesNoAnswer AskYesNoOrAbandon(QWidget* owner, const QString& caption, const QString& text,
                              QMessageBox::Icon icon) {
    AbandonableBox box(icon, caption, text, QMessageBox::Yes | QMessageBox::No, owner);
    box.setDefaultButton(QMessageBox::Yes);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (clicked != nullptr && clicked == box.button(QMessageBox::Yes)) return YesNoAnswer::Yes;
    if (clicked != nullptr && clicked == box.button(QMessageBox::No)) return YesNoAnswer::No;
    return YesNoAnswer::Abandoned;
}

void ShowFileError(QWidget* owner, const QString& text) {
    QMessageBox box(QMessageBox::Critical, MessageBoxes::tr("Внимание !"),
                    CoreText(text.toStdString()), QMessageBox::Ok, owner);
    box.exec();
}
