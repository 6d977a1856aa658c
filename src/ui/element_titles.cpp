// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/element_titles.h"

#include <QCoreApplication>

#include "foundation/glass_table.h"
#include "scene/group.h"
#include "ui/core_texts.h"
#include "ui/kind_editors.h"

namespace {

// Where this file's texts are found among the translations.
struct ElementTitles {
    Q_DECLARE_TR_FUNCTIONS(ElementTitles)
};

}  // namespace

QString KindTitle(const Lumo& component) { return CoreText(component.Name).trimmed(); }

QString ElementTitle(const Lumo& component, int index) {
    return ElementTitles::tr("%1 № %2").arg(KindTitle(component)).arg(index + 1);
}

QString GlassTitle(const Lumo& component) {
    const KindEditor* editor = EditorOf(component);
    const auto* group = dynamic_cast<const TGroup*>(&component);
    if (!editor || !editor->glass || !group || !IsGlassNumber(group->Ind))
        return QStringLiteral("—");
    return CoreText(ColIndOfRef[static_cast<std::size_t>(group->Ind)].Name).trimmed();
}

QString RayColorTitle(int color) {
    static const char* const names[] = {QT_TRANSLATE_NOOP("ElementTitles", "Красный"),
                                        QT_TRANSLATE_NOOP("ElementTitles", "Оранжевый"),
                                        QT_TRANSLATE_NOOP("ElementTitles", "Жёлтый"),
                                        QT_TRANSLATE_NOOP("ElementTitles", "Зелёный"),
                                        QT_TRANSLATE_NOOP("ElementTitles", "Голубой"),
                                        QT_TRANSLATE_NOOP("ElementTitles", "Синий"),
                                        QT_TRANSLATE_NOOP("ElementTitles", "Фиолетовый")};
    if (color < 1 || color > 7) return QStringLiteral("—");
    return ElementTitles::tr(names[color - 1]);
}
