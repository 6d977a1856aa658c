#include "ui/dialogs/lumo_dialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <array>

#include "foundation/geometry.h"
#include "foundation/glass_table.h"
#include "scene/plate.h"
#include "ui/dialogs/field_dialog.h"
#include "ui/kind_editors.h"
#include "ui_component_choice.h"
#include "ui_element_panel.h"
#include "ui_lens.h"
#include "ui_plate.h"
#include "ui_ray_bundle.h"
#include "ui_sfer_mirror.h"

namespace {

// Where this file's texts are found among the translations.
struct LumoDialogs {
    Q_DECLARE_TR_FUNCTIONS(LumoDialogs)
};

// The form names its template; the dialog carries it as its object name.
void FitForm(QDialog* dialog) {
    dialog->setObjectName(dialog->property("templateName").toString());
    // Wide enough for the whole caption beside the frame's own buttons (a bold title font).
    QFont title = dialog->font();
    title.setBold(true);
    const int captionWidth = QFontMetrics(title).horizontalAdvance(dialog->windowTitle()) + 120;
    const QSize natural = dialog->sizeHint();
    dialog->resize(std::max(natural.width(), captionWidth), natural.height());
}

template <class Form>
void SetUpForm(Form& form, QDialog* dialog) {
    form.setupUi(dialog);
    FitForm(dialog);
}

QPushButton* NameButton(QDialogButtonBox* box, QDialogButtonBox::StandardButton which,
                        const QString& text, int id) {
    QPushButton* button = box->button(which);
    button->setText(text);
    button->setObjectName(QStringLiteral("id%1").arg(id));
    return button;
}

// The accept button (id 1, the default) and the cancel button (id 2) of a parameter dialog.
void SetUpButtons(TFieldDialog& dialog, QDialogButtonBox* box, const QString& acceptText) {
    QPushButton* accept = NameButton(box, QDialogButtonBox::Ok, acceptText, 1);
    accept->setDefault(true);
    dialog.AcceptWith(accept, 1);
    dialog.CloseWith(NameButton(box, QDialogButtonBox::Cancel, LumoDialogs::tr("Отмена"), 2), 2);
}

QString NonZeroRadius(HReal r) {
    return r == 0 ? LumoDialogs::tr("радиус не может быть равен 0") : QString();
}

// The component choice: a button for each kind, in the order of the kinds' entries, above
// its "Отмена".
class THGMenu : public QDialog {
public:
    explicit THGMenu(QWidget* G) : QDialog(G) {
        form_.setupUi(this);
        int row = 0;
        for (const auto& kind : KindEditors()) {
            auto* button = new QPushButton(
                QCoreApplication::translate("ComponentChoiceForm", kind->caption), this);
            button->setObjectName(QStringLiteral("id%1").arg(kind->choice));
            form_.layout->insertWidget(row++, button);
            connect(button, &QPushButton::clicked, this,
                    [this, code = kind->choice] { done(code); });
        }
        FitForm(this);
        QPushButton* cancel =
            NameButton(form_.buttons, QDialogButtonBox::Cancel, LumoDialogs::tr("Отмена"), 126);
        cancel->setDefault(true);
        connect(cancel, &QPushButton::clicked, this, &THGMenu::id6);
    }

    void id6() { done(126); }

private:
    Ui::ComponentChoiceForm form_;
};

// The element panel: besides accepting and cancelling, it asks to edit or to delete.
class TLumoDialog : public TFieldDialog {
public:
    TLumoDialog(QWidget* A, PCoord& position) : TFieldDialog(A) {
        SetUpForm(form_, this);
        BindReal(form_.id101, position.X, 2, 5);
        BindReal(form_.id102, position.Y, 2, 5);
        BindReal(form_.id103, position.A, 2, 2);
        SetUpButtons(*this, form_.buttons, LumoDialogs::tr("Ок"));
        auto* edit = form_.buttons->addButton(LumoDialogs::tr("Редактировать"),
                                              QDialogButtonBox::ActionRole);
        edit->setObjectName(QStringLiteral("id201"));
        connect(edit, &QPushButton::clicked, this, &TLumoDialog::idEdit);
        auto* del =
            form_.buttons->addButton(LumoDialogs::tr("Удалить"), QDialogButtonBox::DestructiveRole);
        del->setObjectName(QStringLiteral("id202"));
        connect(del, &QPushButton::clicked, this, &TLumoDialog::idDel);
    }

    void idEdit() {
        if (TakeFields()) done(id_Edit);
    }
    void idDel() { done(id_Del); }

private:
    Ui::ElementPanelForm form_;
};

// Runs the dialog of Form on a copy of S, which S takes only when the dialog was accepted.
template <class Form, class Record, class Bind>
int EditRecord(QWidget* owner, Record& S, const QString& acceptText, Bind bind) {
    Record work = S;
    TFieldDialog dialog(owner);
    Form form;
    SetUpForm(form, &dialog);
    bind(dialog, form, work);
    SetUpButtons(dialog, form.buttons, acceptText);
    if (dialog.Run() != 1) return 2;
    S = work;
    return 1;
}

struct Corner {
    HReal* x;
    HReal* y;
    std::int16_t* type;
    QLineEdit* xEdit;
    QLineEdit* yEdit;
    QLineEdit* typeEdit;
};

}  // namespace

int GetHMenu(QWidget* G) {
    THGMenu dialog(G);
    const int code = dialog.exec();
    return code == QDialog::Rejected ? 2 : code;
}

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
                dialog.BindInteger(c.typeEdit, *c.type, 1, type_Refraction, type_End,
                                   SurfaceTypeReason());
            }
            dialog.BindInteger(form.id113, work.Ind, 2, 1, GlassCount, GlassReason());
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

int GetElemSetup(QWidget* A, PCoord& position) {
    PCoord work = position;
    TLumoDialog dialog(A, work);
    const int code = dialog.Run();
    if (code == 1 || code == id_Edit) {
        position = work;
        return code;
    }
    return code == id_Del ? id_Del : 2;
}

int RayDial(QWidget* A, PRayParm& B) {
    return EditRecord<Ui::RayBundleForm>(
        A, B, LumoDialogs::tr("Сохранить параметры"),
        [](TFieldDialog& dialog, Ui::RayBundleForm& form, PRayParm& work) {
            const QString countReason = LumoDialogs::tr("введите целое число от 0 до 65535");
            dialog.BindReal(form.id101, work.XBegRay, 2, 5);
            dialog.BindReal(form.id102, work.YBegRay, 2, 5);
            dialog.BindReal(form.id103, work.AlRay, 2, 5);
            dialog.BindInteger(form.id104, work.KolvoRays, 0, 0, 65535, countReason);
            dialog.BindReal(form.id105, work.StepAl, 2, 5);
            dialog.BindReal(form.id106, work.StepX, 2, 5);
            dialog.BindReal(form.id107, work.StepY, 2, 5);
            dialog.BindInteger(form.id108, work.DelayRay, 0, 0, 65535, countReason);
            QCheckBox* const boxes[RayColorCount] = {form.id109, form.id110, form.id111, form.id112,
                                                     form.id113, form.id114, form.id115};
            for (int k = 1; k <= RayColorCount; ++k) dialog.BindBox(boxes[k - 1], work.ColMas[k]);
        });
}

int GetHLens(QWidget* A, PLensBuf& S) {
    return EditRecord<Ui::LensForm>(
        A, S, LumoDialogs::tr("Да"), [](TFieldDialog& dialog, Ui::LensForm& form, PLensBuf& work) {
            dialog.BindReal(form.id101, work.Rad1, 2, 5, NonZeroRadius);
            dialog.BindInteger(form.id102, work.Typ1, 2, type_Refraction, type_End,
                               SurfaceTypeReason());
            dialog.BindReal(form.id103, work.Rad2, 2, 5, NonZeroRadius);
            dialog.BindInteger(form.id104, work.Typ2, 2, type_Refraction, type_End,
                               SurfaceTypeReason());
            dialog.BindInteger(form.id105, work.Ind, 2, 1, GlassCount, GlassReason());
            dialog.BindReal(form.id106, work.Dist, 5, 5);
            dialog.BindReal(form.id107, work.Dsvet, 2, 5, [](HReal d) {
                return d > 0 ? QString() : LumoDialogs::tr("световой диаметр должен быть больше 0");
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
