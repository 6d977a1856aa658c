#include "ui/element_titles.h"

#include "foundation/glass_table.h"
#include "scene/group.h"
#include "ui/kind_editors.h"

QString KindTitle(const Lumo& component) {
    return QString::fromStdString(component.Name).trimmed();
}

QString ElementTitle(const Lumo& component, int index) {
    return QStringLiteral("%1 № %2").arg(KindTitle(component)).arg(index + 1);
}

QString GlassTitle(const Lumo& component) {
    const KindEditor* editor = EditorOf(component);
    const auto* group = dynamic_cast<const TGroup*>(&component);
    if (!editor || !editor->glass || !group || !IsGlassNumber(group->Ind))
        return QStringLiteral("—");
    return QString::fromStdString(ColIndOfRef[static_cast<std::size_t>(group->Ind)].Name).trimmed();
}

QString RayColorTitle(int color) {
    static const char* const names[] = {"Красный", "Оранжевый", "Жёлтый",    "Зелёный",
                                        "Голубой", "Синий",     "Фиолетовый"};
    if (color < 1 || color > 7) return QStringLiteral("—");
    return QString::fromUtf8(names[color - 1]);
}
