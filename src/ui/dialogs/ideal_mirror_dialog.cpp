// SPDX-License-Identifier: GPL-3.0-or-later
// The ideal mirror's dialog: its focal length and diameter, as the thin lens's.
#include "ui/dialogs/ideal_mirror_dialog.h"

#include "ui/dialogs/record_dialog.h"
#include "ui/dialogs/thin_lens_dialog.h"
#include "ui_ideal_mirror.h"

int GetIdealMirror(QWidget* A, PIdealBuf& S) {
    return dialog_forms::EditRecord<Ui::IdealMirrorForm>(
        A, S, LumoDialogs::tr("Да"),
        [](TFieldDialog& dialog, Ui::IdealMirrorForm& form, PIdealBuf& work) {
            BindIdealFields(dialog, form.id101, form.id102, work);
        });
}
