// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/lumo_dialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "foundation/glass_table.h"
#include "ui/dialogs/field_dialog.h"
#include "ui/dialogs/record_dialog.h"
#include "ui/kind_editors.h"
#include "ui_component_choice.h"
#include "ui_element_panel.h"
#include "ui_ray_bundle.h"

using dialog_forms::EditRecord;
using dialog_forms::FitForm;
using dialog_forms::NameButton;
using dialog_forms::SetUpButtons;
using dialog_forms::SetUpForm;

namespace {

// The component choice: a button for each kind, above its "Отмена". The first three kinds'
// buttons stand first, one under another, as they always did; the kinds that came after them
// stand below in two groups side by side, the other optical elements and the sources of light,
// so that many kinds still fit on a screen. Tab visits the buttons in that reading order.
class THGMenu : public QDialog {
public:
    explicit THGMenu(QWidget* G) : QDialog(G) {
        form_.setupUi(this);
        auto* groups = new QHBoxLayout;
        QGroupBox* elements = nullptr;
        QGroupBox* sources = nullptr;
        const auto group = [&](int choice) {
            const bool source = choice >= kFirstSourceChoice;
            QGroupBox*& box = source ? sources : elements;
            if (!box) {
                box = new QGroupBox(source ? LumoDialogs::tr("Источники света")
                                           : LumoDialogs::tr("Другие элементы"),
                                    this);
                box->setObjectName(source ? QStringLiteral("sources") : QStringLiteral("elements"));
                box->setLayout(new QVBoxLayout);
            }
            return box;
        };
        int row = 0;
        std::vector<QPushButton*> first, inElements, inSources;
        for (const auto& kind : KindEditors()) {
            auto* button = new QPushButton(
                QCoreApplication::translate("ComponentChoiceForm", kind->caption), this);
            button->setObjectName(QStringLiteral("id%1").arg(kind->choice));
            connect(button, &QPushButton::clicked, this,
                    [this, code = kind->choice] { done(code); });
            if (kind->choice < kFirstNewChoice) {
                form_.layout->insertWidget(row++, button);
                first.push_back(button);
                continue;
            }
            QGroupBox* box = group(kind->choice);
            box->layout()->addWidget(button);
            (box == sources ? inSources : inElements).push_back(button);
        }
        for (QGroupBox* box : {elements, sources}) {
            if (!box) continue;
            static_cast<QVBoxLayout*>(box->layout())->addStretch(1);
            groups->addWidget(box, 1);
        }
        if (groups->isEmpty())
            delete groups;
        else
            form_.layout->insertLayout(row, groups);
        QWidget* previous = nullptr;
        for (const auto* list : {&first, &inElements, &inSources})
            for (QPushButton* button : *list) {
                if (previous) setTabOrder(previous, button);
                previous = button;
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

}  // namespace

int GetHMenu(QWidget* G) {
    THGMenu dialog(G);
    const int code = dialog.exec();
    return code == QDialog::Rejected ? 2 : code;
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
            // How many rays the count and the colours make, as they are typed and ticked.
            auto* total = new QLabel(form.id104->parentWidget());
            total->setObjectName(QStringLiteral("id104Meaning"));
            total->setToolTip(LumoDialogs::tr(
                "Лучи по обе стороны от центрального и он сам, в каждом отмеченном цвете"));
            PlaceBeside(form.id104, total);
            const auto count = [total, edit = form.id104, boxes] {
                int colors = 0;
                for (const QCheckBox* box : boxes) colors += box->isChecked() ? 1 : 0;
                total->setText(BundleRayCount(edit->text(), colors));
            };
            QObject::connect(form.id104, &QLineEdit::textChanged, total, count);
            for (QCheckBox* box : boxes) QObject::connect(box, &QCheckBox::toggled, total, count);
            count();
        });
}
