// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/field_meaning.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <algorithm>
#include <functional>

#include "foundation/glass_table.h"
#include "foundation/records.h"
#include "ui/core_texts.h"

namespace {

// Where this file's texts are found among the translations.
struct FieldMeaning {
    Q_DECLARE_TR_FUNCTIONS(FieldMeaning)
};

// The whole number the field holds, blanks around it allowed; false for anything else.
bool WholeNumber(const QString& text, int& number) {
    bool ok = false;
    number = text.trimmed().toInt(&ok);
    return ok;
}

QString Index(HReal n) { return QLocale().toString(static_cast<double>(n), 'f', 4); }

}  // namespace

void PlaceBeside(QLineEdit* field, QWidget* label) {
    QWidget* parent = field->parentWidget();
    QLayout* layout = parent ? parent->layout() : nullptr;
    if (!layout) return;
    // The layout holding the field may be nested in the parent's.
    const std::function<QLayout*(QLayout*)> holder = [&](QLayout* l) -> QLayout* {
        if (l->indexOf(field) >= 0) return l;
        for (int i = 0; i < l->count(); ++i)
            if (QLayout* inner = l->itemAt(i)->layout())
                if (QLayout* found = holder(inner)) return found;
        return nullptr;
    };
    QLayout* own = holder(layout);
    if (!own) return;
    auto* pair = new QHBoxLayout;
    pair->setContentsMargins(0, 0, 0, 0);
    if (auto* form = qobject_cast<QFormLayout*>(own)) {
        int row = -1;
        QFormLayout::ItemRole role;
        form->getWidgetPosition(field, &row, &role);
        form->removeWidget(field);
        pair->addWidget(field);
        pair->addWidget(label, 1);
        form->setLayout(row, role, pair);
    } else if (auto* grid = qobject_cast<QGridLayout*>(own)) {
        int row, column, rows, columns;
        grid->getItemPosition(grid->indexOf(field), &row, &column, &rows, &columns);
        grid->removeWidget(field);
        pair->addWidget(field);
        pair->addWidget(label, 1);
        grid->addLayout(pair, row, column, rows, columns);
    } else if (auto* box = qobject_cast<QBoxLayout*>(own)) {
        delete pair;
        box->insertWidget(box->indexOf(field) + 1, label);
    } else {
        delete pair;
    }
}

QString GlassMeaning(const QString& text) {
    int glass = 0;
    if (!WholeNumber(text, glass) || !IsGlassNumber(glass)) return {};
    const PIndOfRefMas& g = ColIndOfRef[static_cast<std::size_t>(glass)];
    const auto [least, greatest] = std::minmax_element(g.Mas.begin() + 1, g.Mas.end());
    return FieldMeaning::tr("%1, n = %2…%3")
        .arg(CoreText(g.Name).trimmed(), Index(*least), Index(*greatest));
}

QString SideTypeMeaning(const QString& text) {
    int type = 0;
    if (!WholeNumber(text, type)) return {};
    switch (type) {
        case type_Refraction:
            return FieldMeaning::tr("преломляет");
        case type_Reflection:
            return FieldMeaning::tr("отражает");
        case type_End:
            return FieldMeaning::tr("поглощает");
        default:
            return {};
    }
}

QString BundleRayCount(const QString& countText, int colors) {
    bool ok = false;
    const long long count = countText.trimmed().toLongLong(&ok);
    if (!ok || count < 0 || count > 65535) return {};
    // The count's half on either side of the central ray: an even count traces one more.
    const long long directions = 2 * (count / 2) + 1;
    return FieldMeaning::tr("лучей будет: %1").arg(directions * colors);
}

QString SideTypeLegend() { return FieldMeaning::tr("1 — преломляет, 2 — отражает, 3 — поглощает"); }

QLabel* ShowMeaningBeside(QLineEdit* field, QString (*meaning)(const QString&),
                          const QString& tip) {
    auto* label = new QLabel(field->parentWidget());
    label->setObjectName(field->objectName() + QStringLiteral("Meaning"));
    label->setTextFormat(Qt::PlainText);
    if (!tip.isEmpty()) {
        label->setToolTip(tip);
        if (field->toolTip().isEmpty()) field->setToolTip(tip);
    }
    PlaceBeside(field, label);
    const auto show = [label, meaning](const QString& text) { label->setText(meaning(text)); };
    QObject::connect(field, &QLineEdit::textChanged, label, show);
    show(field->text());
    return label;
}
