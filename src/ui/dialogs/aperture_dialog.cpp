// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/aperture_dialog.h"

#include "ui/dialogs/segment_dialog.h"
#include "ui_aperture.h"

int GetAperture(QWidget* A, PAperture& S) {
    return dialog_forms::EditRecord<Ui::ApertureForm>(
        A, S, LumoDialogs::tr("Да"),
        [](TFieldDialog& dialog, Ui::ApertureForm& form, PAperture& work) {
            dialog.BindReal(form.id101, work.Len, 2, 5, dialog_forms::SegmentLengthReason);
            dialog.BindReal(form.id102, work.Opening, 2, 5);
            // Both blades and the opening must have a width.
            dialog.AddRecordCheck([&work, edit = form.id102](QString& reason) -> QLineEdit* {
                if (IsAperture(work)) return nullptr;
                reason = LumoDialogs::tr("ширина отверстия должна быть больше 0 и меньше длины");
                return edit;
            });
        });
}
