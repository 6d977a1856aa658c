// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/screen_dialog.h"

#include "ui/dialogs/segment_dialog.h"
#include "ui_screen.h"

int GetScreen(QWidget* A, PScreen& S) {
    return dialog_forms::EditRecord<Ui::ScreenForm>(
        A, S, LumoDialogs::tr("Да"), [](TFieldDialog& dialog, Ui::ScreenForm& form, PScreen& work) {
            dialog.BindReal(form.id101, work.Len, 2, 5, dialog_forms::SegmentLengthReason);
        });
}
