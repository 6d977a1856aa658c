// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs of the light sources: their own values, then the seven colours, with a button
// that switches every colour on (white light).
#include "ui/dialogs/source_dialogs.h"

#include <QCheckBox>
#include <QPushButton>
#include <cmath>

#include "ui/dialogs/record_dialog.h"
#include "ui_beam.h"
#include "ui_object.h"
#include "ui_point_source.h"
#include "ui_ray_source.h"

using dialog_forms::EditRecord;

namespace {

template <class Form>
void BindColors(TFieldDialog& dialog, Form& form, PColMas& colors) {
    QCheckBox* const boxes[7] = {form.id109, form.id110, form.id111, form.id112,
                                 form.id113, form.id114, form.id115};
    for (int J = 1; J <= 7; ++J) dialog.BindBox(boxes[J - 1], colors[J]);
    QObject::connect(form.id116, &QPushButton::clicked, &dialog, [boxes] {
        for (QCheckBox* box : boxes) box->setChecked(true);
    });
}

QString CountReason() {
    return LumoDialogs::tr("число лучей должно быть от 1 до %1").arg(kMostSourceRays);
}

}  // namespace

int GetRaySource(QWidget* A, PRaySource& S) {
    return EditRecord<Ui::RaySourceForm>(
        A, S, LumoDialogs::tr("Да"),
        [](TFieldDialog& dialog, Ui::RaySourceForm& form, PRaySource& work) {
            BindColors(dialog, form, work.Colors);
        });
}

int GetBeam(QWidget* A, PBeam& S) {
    return EditRecord<Ui::BeamForm>(
        A, S, LumoDialogs::tr("Да"), [](TFieldDialog& dialog, Ui::BeamForm& form, PBeam& work) {
            dialog.BindReal(form.id101, work.Width, 2, 5, [](HReal w) {
                return w > 0 && std::isfinite(w)
                           ? QString()
                           : LumoDialogs::tr("ширина пучка должна быть больше 0");
            });
            dialog.BindInteger(form.id102, work.Count, 0, 1, kMostSourceRays, CountReason());
            BindColors(dialog, form, work.Colors);
        });
}

int GetPointSource(QWidget* A, PPointSource& S) {
    return EditRecord<Ui::PointSourceForm>(
        A, S, LumoDialogs::tr("Да"),
        [](TFieldDialog& dialog, Ui::PointSourceForm& form, PPointSource& work) {
            dialog.BindReal(form.id101, work.Field, 2, 5, [](HReal a) {
                return a > 0 && a <= 360
                           ? QString()
                           : LumoDialogs::tr(
                                 "угловой диапазон должен быть больше 0 и не больше 360");
            });
            dialog.BindInteger(form.id102, work.Count, 0, 1, kMostSourceRays, CountReason());
            BindColors(dialog, form, work.Colors);
        });
}

int GetObjectSource(QWidget* A, PObject& S) {
    return EditRecord<Ui::ObjectForm>(
        A, S, LumoDialogs::tr("Да"), [](TFieldDialog& dialog, Ui::ObjectForm& form, PObject& work) {
            dialog.BindReal(form.id101, work.Height, 2, 5, [](HReal h) {
                return h > 0 && h <= 1e9L ? QString()
                                          : LumoDialogs::tr("высота предмета должна быть больше 0");
            });
            dialog.BindInteger(
                form.id102, work.Points, 0, 2, kMostObjectPoints,
                LumoDialogs::tr("число точек должно быть от 2 до %1").arg(kMostObjectPoints));
            dialog.BindInteger(form.id103, work.Rays, 0, 1, kMostObjectRays,
                               LumoDialogs::tr("число лучей из точки должно быть от 1 до %1")
                                   .arg(kMostObjectRays));
            BindColors(dialog, form, work.Colors);
        });
}
