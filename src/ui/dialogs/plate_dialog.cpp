// SPDX-License-Identifier: GPL-3.0-or-later
// The plate's dialog: four corners with the type of the side from each, and the glass.
#include "ui/dialogs/plate_dialog.h"

#include <QLineEdit>
#include <array>

#include "foundation/geometry.h"
#include "foundation/glass_table.h"
#include "scene/plate.h"
#include "ui/dialogs/record_dialog.h"
#include "ui_plate.h"

using dialog_forms::EditRecord;

namespace {

struct Corner {
    HReal* x;
    HReal* y;
    std::int16_t* type;
    QLineEdit* xEdit;
    QLineEdit* yEdit;
    QLineEdit* typeEdit;
};

}  // namespace

int Get4Angle(QWidget* A, P4Angle& S) {
    return EditRecord<Ui::PlateForm>(
        A, S, QStringLiteral("Ok"), [](TFieldDialog& dialog, Ui::PlateForm& form, P4Angle& work) {
            const std::array<Corner, 4> corners = {{
                {&work.X1, &work.Y1, &work.T1, form.id101, form.id102, form.id103},
                {&work.X2, &work.Y2, &work.T2, form.id104, form.id105, form.id106},
                {&work.X3, &work.Y3, &work.T3, form.id107, form.id108, form.id109},
                {&work.X4, &work.Y4, &work.T4, form.id110, form.id111, form.id112},
            }};
            for (const Corner& c : corners) {
                dialog.BindReal(c.xEdit, *c.x, 2, 5);
                dialog.BindReal(c.yEdit, *c.y, 2, 5);
                dialog.BindSideType(c.typeEdit, *c.type, 1);
            }
            dialog.BindGlass(form.id113, work.Ind, 2);
            // A side from a corner to an equal one has no direction to meet a ray with.
            dialog.AddRecordCheck([corners](QString& reason) -> QLineEdit* {
                for (std::size_t k = 0; k < corners.size(); ++k) {
                    const Corner& from = corners[k];
                    const Corner& to = corners[(k + 1) % corners.size()];
                    if (Eq(*from.x, *to.x) && Eq(*from.y, *to.y)) {
                        reason = LumoDialogs::tr("точка %1 совпадает с точкой %2")
                                     .arg((k + 1) % corners.size() + 1)
                                     .arg(k + 1);
                        return to.xEdit;
                    }
                }
                return nullptr;
            });
            // Such a plate is traced as drawn, but a ray may leave its glass and enter it again.
            dialog.AddRecordWarning([&work]() -> QString {
                switch (ShapeOf(work)) {
                    case PlateShape::Concave:
                        return LumoDialogs::tr("Четырёхугольник не выпуклый.");
                    case PlateShape::SelfCrossing:
                        return LumoDialogs::tr("Стороны четырёхугольника пересекаются.");
                    case PlateShape::Convex:
                        break;
                }
                return {};
            });
        });
}
