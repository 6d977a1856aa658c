#pragma once
// The kinds of component, one entry each: what the rest of the program asks of a kind. A new
// kind is its class and one entry in component_kinds.cpp (and, for the window, one entry in
// ui/kind_editors.cpp); nothing else tells the kinds apart.

#include <memory>
#include <typeinfo>
#include <vector>

#include "scene/group.h"

struct ComponentKind {
    PDeter code;       // its Deter, the kind code of its scene-file record
    const char* name;  // its short name, e.g. "lens" in the JSON of lumo-trace
    const std::type_info& type;
    // A new component of the kind whose record F is at (its lines after the code): read by
    // its class's ReadComp, then built by its InitSlave.
    std::unique_ptr<TGroup> (*load)(PLumo master, TextFile& F);
};

const std::vector<ComponentKind>& ComponentKinds();
// The kind of a kind code, or none.
const ComponentKind* KindOfCode(PDeter code);
// The kind of a component by its real type, or none (a surface, a bare group).
const ComponentKind* KindOf(const Lumo& component);

// The component's own record (its lines after "ELEMENT") as the scene file holds it: what it
// is, as far as a file can tell.
std::string RecordImage(TGroup& component);
