// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/flat_mirror_dialog.h"

#include "ui/dialogs/segment_dialog.h"
#include "ui_flat_mirror.h"

int GetFlatMirror(QWidget* A, PFlatMirror& S) {
    return dialog_forms::EditRecord<Ui::FlatMirrorForm>(
        A, S, LumoDialogs::tr("Да"),
        [](TFieldDialog& dialog, Ui::FlatMirrorForm& form, PFlatMirror& work) {
            dialog.BindReal(form.id101, work.Len, 2, 5, dialog_forms::SegmentLengthReason);
            dialog.BindBox(form.id102, work.BothSides);
        });
}
