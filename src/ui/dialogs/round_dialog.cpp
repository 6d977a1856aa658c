// SPDX-License-Identifier: GPL-3.0-or-later
// The round glass's dialog: the circle's radius, where the chord cuts it, the types of the arc
// and of the flat face, and the glass.
#include "ui/dialogs/round_dialog.h"

#include <QLineEdit>

#include "foundation/glass_table.h"
#include "scene/round_glass.h"
#include "ui/dialogs/record_dialog.h"
#include "ui_round.h"

using dialog_forms::EditRecord;

int GetRoundGlass(QWidget* A, PRoundGlass& S) {
    return EditRecord<Ui::RoundForm>(
        A, S, QStringLiteral("Ok"),
        [](TFieldDialog& dialog, Ui::RoundForm& form, PRoundGlass& work) {
            dialog.BindReal(form.rad, work.Rad, 2, 5, [](HReal r) {
                if (!(r > 0)) return LumoDialogs::tr("радиус должен быть больше 0");
                if (r > MaxRoundRadius) return LumoDialogs::tr("радиус слишком велик");
                return QString();
            });
            dialog.BindReal(form.chord, work.Chord, 2, 5);
            dialog.BindSideType(form.arcType, work.ArcType, 1);
            dialog.BindSideType(form.flatType, work.FlatType, 1);
            dialog.BindGlass(form.glass, work.Ind, 2);
            // A chord at minus the radius or beyond leaves no glass.
            dialog.AddRecordCheck([&work, &form](QString& reason) -> QLineEdit* {
                if (work.Chord > -work.Rad) return nullptr;
                reason = LumoDialogs::tr(
                    "хорда не оставляет стекла: расстояние должно быть "
                    "больше минус радиуса");
                return form.chord;
            });
        });
}
