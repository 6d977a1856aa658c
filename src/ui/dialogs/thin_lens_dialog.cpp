// SPDX-License-Identifier: GPL-3.0-or-later
// The thin lens's dialog: its focal length and diameter.
#include "ui/dialogs/thin_lens_dialog.h"

#include "ui/dialogs/record_dialog.h"
#include "ui_thin_lens.h"

void BindIdealFields(TFieldDialog& dialog, QLineEdit* focalLength, QLineEdit* diameter,
                     PIdealBuf& work) {
    dialog.BindReal(focalLength, work.F, 2, 5, [](HReal f) {
        return f != 0 ? QString() : LumoDialogs::tr("фокусное расстояние не может быть равно 0");
    });
    dialog.BindReal(diameter, work.D, 2, 5, [](HReal d) {
        return d > 0 ? QString() : LumoDialogs::tr("диаметр должен быть больше 0");
    });
}

int GetThinLens(QWidget* A, PIdealBuf& S) {
    return dialog_forms::EditRecord<Ui::ThinLensForm>(
        A, S, LumoDialogs::tr("Да"),
        [](TFieldDialog& dialog, Ui::ThinLensForm& form, PIdealBuf& work) {
            BindIdealFields(dialog, form.id101, form.id102, work);
        });
}
