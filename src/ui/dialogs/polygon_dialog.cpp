// SPDX-License-Identifier: GPL-3.0-or-later
// The glass polygon's dialog: a row for each corner with the type of the side from it, buttons
// that add a corner or remove the last, and the glass.
#include "ui/dialogs/polygon_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <algorithm>
#include <cstddef>
#include <vector>

#include "foundation/geometry.h"
#include "foundation/glass_table.h"
#include "scene/polygon.h"
#include "ui/dialogs/record_dialog.h"
#include "ui_polygon.h"

using dialog_forms::NameButton;
using dialog_forms::SetUpForm;

namespace {

struct CornerFields {
    QLineEdit* x;
    QLineEdit* y;
    QLineEdit* type;
};

QLineEdit* AddField(QGridLayout* grid, int row, int column, const QString& label,
                    const QString& name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setMaximumWidth(140);
    // The label names the field in a refusal; it is the field's buddy and stands before it.
    auto* caption = new QLabel(label);
    caption->setBuddy(edit);
    grid->addWidget(caption, row, column);
    grid->addWidget(edit, row, column + 1);
    return edit;
}

// The new corner halfway along the side from the last corner to the first, of the same type:
// the outline keeps its shape and gains a corner to move.
void AddCorner(POutline& corners) {
    const POutlineCorner& last = corners.back();
    const POutlineCorner& first = corners.front();
    corners.push_back({(last.X + first.X) / 2, (last.Y + first.Y) / 2, last.T});
}

// One showing of the dialog on `work`: 1 accepted, 2 cancelled, or a change of the corners.
int ShowOnce(QWidget* owner, PPolygon& work) {
    TFieldDialog dialog(owner);
    Ui::PolygonForm form;
    SetUpForm(form, &dialog);
    std::vector<CornerFields> fields;
    const int count = static_cast<int>(work.Corners.size());
    for (int k = 0; k < count; ++k) {
        POutlineCorner& c = work.Corners[static_cast<std::size_t>(k)];
        const int row = k + 1;
        const QString n = QString::number(k + 1);
        form.corners->addWidget(new QLabel(n), row, 0);
        CornerFields f{
            AddField(form.corners, row, 1, QStringLiteral("X") + n, QStringLiteral("x") + n),
            AddField(form.corners, row, 3, QStringLiteral("Y") + n, QStringLiteral("y") + n),
            AddField(form.corners, row, 5, LumoDialogs::tr("Тип %1").arg(n),
                     QStringLiteral("type") + n)};
        dialog.BindReal(f.x, c.X, 2, 5);
        dialog.BindReal(f.y, c.Y, 2, 5);
        dialog.BindSideType(f.type, c.T, 1);
        fields.push_back(f);
    }
    dialog.BindGlass(form.glass, work.Ind, 2);
    // A side from a corner to an equal one has no direction to meet a ray with.
    dialog.AddRecordCheck([&work, &fields](QString& reason) -> QLineEdit* {
        const std::size_t n = work.Corners.size();
        for (std::size_t k = 0; k < n; ++k) {
            const POutlineCorner& from = work.Corners[k];
            const POutlineCorner& to = work.Corners[(k + 1) % n];
            if (Eq(from.X, to.X) && Eq(from.Y, to.Y)) {
                reason = LumoDialogs::tr("точка %1 совпадает с точкой %2")
                             .arg((k + 1) % n + 1)
                             .arg(k + 1);
                return fields[(k + 1) % n].x;
            }
        }
        return nullptr;
    });
    // Such a polygon is traced as drawn, but a ray may leave its glass and enter it again. Told
    // once the polygon is accepted, not while its corners are still being added.
    QPushButton* accept = NameButton(form.buttons, QDialogButtonBox::Ok, QStringLiteral("Ok"), 1);
    accept->setDefault(true);
    QObject::connect(accept, &QPushButton::clicked, &dialog, [&dialog, &work] {
        if (!dialog.TakeFields()) return;
        QString text;
        switch (ShapeOf(work.Corners)) {
            case PlateShape::Concave:
                text = LumoDialogs::tr("Многоугольник не выпуклый.");
                break;
            case PlateShape::SelfCrossing:
                text = LumoDialogs::tr("Стороны многоугольника пересекаются.");
                break;
            case PlateShape::Convex:
                break;
        }
        if (!text.isEmpty()) QMessageBox::warning(&dialog, TFieldDialog::tr("Внимание !"), text);
        dialog.done(1);
    });
    dialog.CloseWith(
        NameButton(form.buttons, QDialogButtonBox::Cancel, LumoDialogs::tr("Отмена"), 2), 2);
    form.addCorner->setEnabled(count < TPolygon::MaxCorners);
    form.removeCorner->setEnabled(count > TPolygon::MinCorners);
    dialog.AcceptWith(form.addCorner, id_AddCorner);
    dialog.AcceptWith(form.removeCorner, id_RemoveCorner);
    // Room for a few rows; more scroll.
    form.cornersScroll->setMinimumHeight(
        std::min(form.cornersArea->sizeHint().height(), 8 * form.glass->sizeHint().height() + 60));
    form.cornersScroll->setMinimumWidth(form.cornersArea->sizeHint().width() + 24);
    dialog_forms::FitForm(&dialog);
    return dialog.Run();
}

}  // namespace

int GetPolygon(QWidget* A, PPolygon& S) {
    PPolygon work = S;
    // Never fewer corners than an outline needs, never more than the dialog offers.
    while (work.Corners.size() < std::size_t(TPolygon::MinCorners)) {
        if (work.Corners.empty()) work.Corners.push_back({0, 0, type_Refraction});
        work.Corners.push_back(
            {work.Corners.back().X + 100, work.Corners.back().Y, work.Corners.back().T});
    }
    if (work.Corners.size() > std::size_t(TPolygon::MaxCorners))
        work.Corners.resize(TPolygon::MaxCorners);
    for (;;) {
        const int code = ShowOnce(A, work);
        if (code == id_AddCorner && work.Corners.size() < std::size_t(TPolygon::MaxCorners)) {
            AddCorner(work.Corners);
        } else if (code == id_RemoveCorner &&
                   work.Corners.size() > std::size_t(TPolygon::MinCorners)) {
            work.Corners.pop_back();
        } else if (code == 1) {
            S = work;
            return 1;
        } else if (code != id_AddCorner && code != id_RemoveCorner) {
            return 2;
        }
    }
}
