#include "ui/kind_editors.h"

#include <vector>

#include "scene/component_kinds.h"
#include "ui/dialogs/lumo_dialogs.h"
#include "ui/element_buffers.h"
#include "ui/main_window.h"

namespace {

const std::vector<KindEditor>& Editors() {
    static const std::vector<KindEditor> editors = {
        {KindOfCode(det_Plate), id_Plate,
         [](TWin& w, QPoint at) { return w.MakePlate(at, BufPlate); },
         [](TWin& w, int I) { return w.EditPlate(I); }, true},
        {KindOfCode(det_Lens), id_Lens, [](TWin& w, QPoint at) { return w.MakeLens(at, BufLens); },
         [](TWin& w, int I) { return w.EditLens(I); }, true},
        {KindOfCode(det_SferMir), id_SferMir,
         [](TWin& w, QPoint at) { return w.MakeSferMirror(at, BufSferMirror); },
         [](TWin& w, int I) { return w.EditSferMirror(I); }, false},
    };
    return editors;
}

}  // namespace

const KindEditor* EditorOfChoice(int choice) {
    for (const KindEditor& e : Editors())
        if (e.choice == choice) return &e;
    return nullptr;
}

const KindEditor* EditorOf(const Lumo& component) {
    const ComponentKind* kind = KindOf(component);
    for (const KindEditor& e : Editors())
        if (kind && e.kind == kind) return &e;
    return nullptr;
}
