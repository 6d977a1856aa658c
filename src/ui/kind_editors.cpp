// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kind_editors.h"

#include <QCoreApplication>

#include "persistence/text_file.h"
#include "scene/aperture.h"
#include "scene/component_kinds.h"
#include "scene/flat_mirror.h"
#include "scene/ideal_elements.h"
#include "scene/lens.h"
#include "scene/object_source.h"
#include "scene/plate.h"
#include "scene/polygon.h"
#include "scene/ray_sources.h"
#include "scene/round_glass.h"
#include "scene/scene_root.h"
#include "scene/screen.h"
#include "scene/stop.h"
#include "ui/dialogs/aperture_dialog.h"
#include "ui/dialogs/flat_mirror_dialog.h"
#include "ui/dialogs/ideal_mirror_dialog.h"
#include "ui/dialogs/lens_dialogs.h"
#include "ui/dialogs/lumo_dialogs.h"
#include "ui/dialogs/plate_dialog.h"
#include "ui/dialogs/polygon_dialog.h"
#include "ui/dialogs/round_dialog.h"
#include "ui/dialogs/screen_dialog.h"
#include "ui/dialogs/source_dialogs.h"
#include "ui/dialogs/stop_dialog.h"
#include "ui/dialogs/thin_lens_dialog.h"
#include "ui/element_commands.h"

KindEditor::KindEditor(const ComponentKind& kind, int choice, const char* caption,
                       const PCoord& place, bool glass)
    : kind(kind), choice(choice), caption(caption), place(place), glass(glass) {}

KindEditor::~KindEditor() = default;

template <class T>
KindEditorOf<T>::KindEditorOf(int choice, const char* caption, const PCoord& place, bool glass,
                              Dialog dialog, bool beep)
    : KindEditor(*KindOfType(typeid(T)), choice, caption, place, glass),
      last(T::DefaultRecord()),
      dialog_(dialog),
      beep_(beep) {}

template <class T>
int KindEditorOf<T>::Make(ElementCommands& commands) {
    return commands.MakeElement(std::make_unique<T>(&commands.Scene(), last, place),
                                [this, &commands](int I) { return Edit(commands, I); });
}

// An accepted edit builds the element anew in the old one's place in the list.
template <class T>
int KindEditorOf<T>::Edit(ElementCommands& commands, int I) {
    const TGroup* component = commands.Scene().Component(I);
    if (KindOf(*component) != &kind) return 2;
    const T& old = static_cast<const T&>(*component);
    last = old.Parameters();
    const PCoord at = old.Coord;
    if (dialog_(&commands.Window(), last) != 1) return 2;
    if (beep_) Beep();
    commands.ReplaceElement(I, std::make_unique<T>(&commands.Scene(), last, at));
    return 1;
}

template <class T>
void KindEditorOf<T>::ResetLastValues() {
    last = T::DefaultRecord();
}

const std::vector<std::unique_ptr<KindEditor>>& KindEditors() {
    // Lenses and mirrors always start at (300, 150), plates at (100, 100).
    static const auto editors = [] {
        std::vector<std::unique_ptr<KindEditor>> e;
        e.push_back(std::make_unique<KindEditorOf<TPlate>>(
            id_Plate, QT_TRANSLATE_NOOP("ComponentChoiceForm", "Четырёхугольник"),
            PCoord{100, 100, 0}, true, Get4Angle, false));
        e.push_back(std::make_unique<KindEditorOf<TLens>>(
            id_Lens, QT_TRANSLATE_NOOP("ComponentChoiceForm", "Линза"), PCoord{300, 150, 0}, true,
            GetHLens, true));
        e.push_back(std::make_unique<KindEditorOf<TSferMirror>>(
            id_SferMir, QT_TRANSLATE_NOOP("ComponentChoiceForm", "Сферическое зеркало"),
            PCoord{300, 150, 0}, false, GetHSferMirror, true));
        // The segments stand where a lens does.
        e.push_back(std::make_unique<KindEditorOf<TFlatMirror>>(
            id_FlatMirror, QT_TRANSLATE_NOOP("ComponentChoiceForm", "Плоское зеркало"),
            PCoord{300, 150, 0}, false, GetFlatMirror, true));
        e.push_back(std::make_unique<KindEditorOf<TStop>>(
            id_Stop, QT_TRANSLATE_NOOP("ComponentChoiceForm", "Преграда"), PCoord{300, 150, 0},
            false, GetStop, true));
        e.push_back(std::make_unique<KindEditorOf<TAperture>>(
            id_Aperture, QT_TRANSLATE_NOOP("ComponentChoiceForm", "Диафрагма"), PCoord{300, 150, 0},
            false, GetAperture, true));
        e.push_back(std::make_unique<KindEditorOf<TScreen>>(
            id_Screen, QT_TRANSLATE_NOOP("ComponentChoiceForm", "Экран"), PCoord{300, 150, 0},
            false, GetScreen, true));
        // Glass of any outline, about its own centre.
        e.push_back(std::make_unique<KindEditorOf<TPolygon>>(
            id_Polygon, QT_TRANSLATE_NOOP("ComponentChoiceForm", "Многоугольник"),
            PCoord{300, 200, 0}, true, GetPolygon, false));
        e.push_back(std::make_unique<KindEditorOf<TRoundGlass>>(
            id_Round, QT_TRANSLATE_NOOP("ComponentChoiceForm", "Круг"), PCoord{300, 200, 0}, true,
            GetRoundGlass, false));
        // Light sources start at (100, 150), shining along +x.
        e.push_back(std::make_unique<KindEditorOf<TRaySource>>(
            id_RaySource, QT_TRANSLATE_NOOP("ComponentChoiceForm", "Луч"), PCoord{100, 150, 0},
            false, GetRaySource, false));
        e.push_back(std::make_unique<KindEditorOf<TBeam>>(
            id_Beam, QT_TRANSLATE_NOOP("ComponentChoiceForm", "Пучок"), PCoord{100, 150, 0}, false,
            GetBeam, false));
        e.push_back(std::make_unique<KindEditorOf<TPointSource>>(
            id_PointSource, QT_TRANSLATE_NOOP("ComponentChoiceForm", "Точечный источник"),
            PCoord{100, 150, 0}, false, GetPointSource, false));
        e.push_back(std::make_unique<KindEditorOf<TObjectSource>>(
            id_Object, QT_TRANSLATE_NOOP("ComponentChoiceForm", "Предмет"), PCoord{100, 150, 0},
            false, GetObjectSource, false));
        // The ideal elements stand where lenses and mirrors do.
        e.push_back(std::make_unique<KindEditorOf<TIdealMirror>>(
            id_IdealMirror, QT_TRANSLATE_NOOP("ComponentChoiceForm", "Идеальное зеркало"),
            PCoord{300, 150, 0}, false, GetIdealMirror, true));
        e.push_back(std::make_unique<KindEditorOf<TThinLens>>(
            id_ThinLens, QT_TRANSLATE_NOOP("ComponentChoiceForm", "Тонкая линза"),
            PCoord{300, 150, 0}, false, GetThinLens, true));
        return e;
    }();
    return editors;
}

KindEditor* EditorOfChoice(int choice) {
    for (const auto& e : KindEditors())
        if (e->choice == choice) return e.get();
    return nullptr;
}

KindEditor* EditorOf(const Lumo& component) {
    const ComponentKind* kind = KindOf(component);
    for (const auto& e : KindEditors())
        if (kind && &e->kind == kind) return e.get();
    return nullptr;
}

void ResetLastValues() {
    for (const auto& e : KindEditors()) e->ResetLastValues();
}
