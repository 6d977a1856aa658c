// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every dialog of a form shares: its template name and size, its buttons, and the run of
// a parameter dialog on a copy of its record. A kind's dialog is a form and one function
// built on these.

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QPushButton>
#include <algorithm>

#include "ui/dialogs/field_dialog.h"

// Where the dialogs' texts are found among the translations.
struct LumoDialogs {
    Q_DECLARE_TR_FUNCTIONS(LumoDialogs)
};

namespace dialog_forms {

// The form names its template; the dialog carries it as its object name.
inline void FitForm(QDialog* dialog) {
    dialog->setObjectName(dialog->property("templateName").toString());
    // Wide enough for the whole caption beside the frame's own buttons (a bold title font).
    QFont title = dialog->font();
    title.setBold(true);
    const int captionWidth = QFontMetrics(title).horizontalAdvance(dialog->windowTitle()) + 120;
    const QSize natural = dialog->sizeHint();
    dialog->resize(std::max(natural.width(), captionWidth), natural.height());
}

template <class Form>
void SetUpForm(Form& form, QDialog* dialog) {
    form.setupUi(dialog);
    FitForm(dialog);
}

inline QPushButton* NameButton(QDialogButtonBox* box, QDialogButtonBox::StandardButton which,
                               const QString& text, int id) {
    QPushButton* button = box->button(which);
    button->setText(text);
    button->setObjectName(QStringLiteral("id%1").arg(id));
    return button;
}

// The accept button (id 1, the default) and the cancel button (id 2) of a parameter dialog.
inline void SetUpButtons(TFieldDialog& dialog, QDialogButtonBox* box, const QString& acceptText) {
    QPushButton* accept = NameButton(box, QDialogButtonBox::Ok, acceptText, 1);
    accept->setDefault(true);
    dialog.AcceptWith(accept, 1);
    dialog.CloseWith(NameButton(box, QDialogButtonBox::Cancel, LumoDialogs::tr("Отмена"), 2), 2);
}

// Runs the dialog of Form on a copy of S, which S takes only when the dialog was accepted.
template <class Form, class Record, class Bind>
int EditRecord(QWidget* owner, Record& S, const QString& acceptText, Bind bind) {
    Record work = S;
    TFieldDialog dialog(owner);
    Form form;
    SetUpForm(form, &dialog);
    bind(dialog, form, work);
    SetUpButtons(dialog, form.buttons, acceptText);
    if (dialog.Run() != 1) return 2;
    S = work;
    return 1;
}

}  // namespace dialog_forms
