// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/field_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <cmath>

#include "foundation/glass_table.h"
#include "ui/dialogs/field_text.h"

TFieldDialog::TFieldDialog(QWidget* owner) : QDialog(owner) {}

void TFieldDialog::Bind(QLineEdit* edit, const QString& shown,
                        std::function<QString(const QString&)> read) {
    edit->setText(shown);
    edit->setCursorPosition(0);
    fields_.push_back({edit, [edit, read = std::move(read)] { return read(edit->text()); }});
}

void TFieldDialog::BindReal(QLineEdit* edit, HReal& value, int decimals, int width,
                            RealCheck check) {
    const HReal original = value;
    const QString shown = RealText(original, decimals, width);
    Bind(edit, shown, [&value, original, shown, check = std::move(check)](const QString& text) {
        HReal v = original;
        if (text == shown) {
            if (!std::isfinite(original)) return NotARealReason();  // shown as "inf" or "nan"
        } else if (!ReadRealText(text, v)) {
            return NotARealReason();
        }
        if (check) {
            const QString reason = check(v);
            if (!reason.isEmpty()) return reason;
        }
        value = v;
        return QString();
    });
}

void TFieldDialog::BindInteger(QLineEdit* edit, long long value, int width, long long min,
                               long long max, const QString& reason,
                               std::function<void(long long)> store) {
    const QString shown = IntegerText(value, width);
    Bind(edit, shown, [=, store = std::move(store)](const QString& text) {
        long long v = value;
        if (text != shown && !ReadIntegerText(text, v)) return reason;
        if (v < min || v > max) return reason;
        store(v);
        return QString();
    });
}

void TFieldDialog::BindBox(QCheckBox* box, std::int16_t& word) {
    const std::int16_t original = word;
    const bool shown = original != 0;
    box->setChecked(shown);
    boxes_.push_back([box, &word, original, shown] {
        const bool checked = box->isChecked();
        word = checked == shown ? original : static_cast<std::int16_t>(checked ? 1 : 0);
    });
}

void TFieldDialog::AddRecordCheck(RecordCheck check) { recordChecks_.push_back(std::move(check)); }

void TFieldDialog::AcceptWith(QPushButton* button, int code) {
    connect(button, &QPushButton::clicked, this, [this, code] {
        if (TakeFields()) done(code);
    });
}

void TFieldDialog::CloseWith(QPushButton* button, int code) {
    connect(button, &QPushButton::clicked, this, [this, code] { done(code); });
}

bool TFieldDialog::TakeFields() {
    for (const Field& f : fields_) {
        const QString reason = f.take();
        if (!reason.isEmpty()) {
            Refuse(f.edit, reason);
            return false;
        }
    }
    for (const RecordCheck& check : recordChecks_) {
        QString reason;
        if (QLineEdit* edit = check(reason)) {
            Refuse(edit, reason);
            return false;
        }
    }
    for (const auto& take : boxes_) take();
    for (const RecordWarning& warning : recordWarnings_) {
        const QString text = warning();
        if (!text.isEmpty()) QMessageBox::warning(this, tr("Внимание !"), text);
    }
    return true;
}

void TFieldDialog::AddRecordWarning(RecordWarning warning) {
    recordWarnings_.push_back(std::move(warning));
}

int TFieldDialog::Run() {
    const int code = exec();
    return code == QDialog::Rejected ? 2 : code;
}

// The label of the field, and the title of its group where another field has the same label.
QString TFieldDialog::FieldName(QLineEdit* edit) const {
    const auto labelOf = [this](QLineEdit* e) {
        for (QLabel* label : findChildren<QLabel*>()) {
            if (label->buddy() == e) return label->text();
        }
        return e->objectName();
    };
    const QString label = labelOf(edit);
    bool repeated = false;
    for (const Field& f : fields_) repeated |= f.edit != edit && labelOf(f.edit) == label;
    QString name = QStringLiteral("«%1»").arg(label);
    if (repeated) {
        for (QWidget* w = edit->parentWidget(); w != nullptr && w != this; w = w->parentWidget()) {
            if (auto* group = qobject_cast<QGroupBox*>(w)) {
                name += QStringLiteral(" (%1)").arg(group->title().trimmed());
                break;
            }
        }
    }
    return name;
}

void TFieldDialog::Refuse(QLineEdit* edit, const QString& reason) {
    QMessageBox::warning(this, tr("Внимание !"), tr("Поле %1: %2.").arg(FieldName(edit), reason));
    edit->setFocus(Qt::OtherFocusReason);
}

QString NotARealReason() { return TFieldDialog::tr("введите число"); }
QString GlassReason() {
    return TFieldDialog::tr("введите номер стекла от 1 до %1").arg(GlassCount);
}
QString SurfaceTypeReason() { return TFieldDialog::tr("введите тип 1, 2 или 3"); }
