// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs of the lens and of the spherical mirror.
#include "ui/dialogs/lens_dialogs.h"

#include <QStringList>

#include "foundation/glass_table.h"
#include "scene/lens.h"
#include "ui/dialogs/record_dialog.h"
#include "ui_lens.h"
#include "ui_sfer_mirror.h"

using dialog_forms::EditRecord;

namespace {

QString NonZeroRadius(HReal r) {
    return r == 0 ? LumoDialogs::tr("радиус не может быть равен 0") : QString();
}

}  // namespace

int GetHLens(QWidget* A, PLensBuf& S) {
    return EditRecord<Ui::LensForm>(
        A, S, LumoDialogs::tr("Да"), [](TFieldDialog& dialog, Ui::LensForm& form, PLensBuf& work) {
            dialog.BindReal(form.id101, work.Rad1, 2, 5, NonZeroRadius);
            dialog.BindSideType(form.id102, work.Typ1, 2);
            dialog.BindReal(form.id103, work.Rad2, 2, 5, NonZeroRadius);
            dialog.BindSideType(form.id104, work.Typ2, 2);
            dialog.BindGlass(form.id105, work.Ind, 2);
            dialog.BindReal(form.id106, work.Dist, 5, 5);
            dialog.BindReal(form.id107, work.Dsvet, 2, 5, [](HReal d) {
                return d > 0 ? QString() : LumoDialogs::tr("световой диаметр должен быть больше 0");
            });
            // Such a lens is built and traced as drawn, but it is no body a lens maker could
            // make.
            dialog.AddRecordWarning([&work]() -> QString {
                const LensFlaws flaws = FlawsOf(work);
                QStringList texts;
                if (flaws.surfacesCross)
                    texts << LumoDialogs::tr("Поверхности линзы пересекаются.");
                if (flaws.widerThanSphere)
                    texts << LumoDialogs::tr("Диаметр больше диаметра сферы.");
                return texts.join(QLatin1Char('\n'));
            });
        });
}

int GetHSferMirror(QWidget* A, PHSferMirror& S) {
    return EditRecord<Ui::SferMirrorForm>(
        A, S, LumoDialogs::tr("Да"),
        [](TFieldDialog& dialog, Ui::SferMirrorForm& form, PHSferMirror& work) {
            dialog.BindReal(form.id101, work.Rad, 2, 5, NonZeroRadius);
            dialog.BindReal(form.id102, work.Al, 2, 5, [](HReal al) {
                return al > 0 ? QString() : LumoDialogs::tr("угловое поле должно быть больше 0");
            });
        });
}
