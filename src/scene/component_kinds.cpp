#include "scene/component_kinds.h"

#include <QBuffer>
#include <typeindex>

#include "persistence/text_file.h"
#include "scene/lens.h"
#include "scene/plate.h"

namespace {

template <class T>
std::unique_ptr<TGroup> LoadKind(PLumo master, TextFile& F) {
    return TGroup::Load<T>(master, F);
}

}  // namespace

const std::vector<ComponentKind>& ComponentKinds() {
    static const std::vector<ComponentKind> kinds = {
        {det_Plate, "plate", typeid(TPlate), LoadKind<TPlate>},
        {det_Lens, "lens", typeid(TLens), LoadKind<TLens>},
        {det_SferMir, "mirror", typeid(TSferMirror), LoadKind<TSferMirror>},
    };
    return kinds;
}

const ComponentKind* KindOfCode(PDeter code) {
    for (const ComponentKind& k : ComponentKinds())
        if (k.code == code) return &k;
    return nullptr;
}

const ComponentKind* KindOf(const Lumo& component) {
    const std::type_index type(typeid(component));
    for (const ComponentKind& k : ComponentKinds())
        if (std::type_index(k.type) == type) return &k;
    return nullptr;
}

std::string RecordImage(TGroup& component) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    TextFile memory(buffer);
    memory.Bind();
    memory.Rewrite();
    component.WriteComp(memory);
    memory.Close();
    return bytes.toStdString();
}
