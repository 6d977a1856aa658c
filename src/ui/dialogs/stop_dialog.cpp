// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/stop_dialog.h"

#include "ui/dialogs/segment_dialog.h"
#include "ui_stop.h"

int GetStop(QWidget* A, PStop& S) {
    return dialog_forms::EditRecord<Ui::StopForm>(
        A, S, LumoDialogs::tr("Да"), [](TFieldDialog& dialog, Ui::StopForm& form, PStop& work) {
            dialog.BindReal(form.id101, work.Len, 2, 5, dialog_forms::SegmentLengthReason);
        });
}
