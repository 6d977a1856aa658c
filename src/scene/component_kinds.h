// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kinds of component, one entry each: what the rest of the program asks of a kind. A new
// kind is its class and one entry in component_kinds.cpp (with the values of its record) and,
// for the window, one entry in ui/kind_editors.cpp and its dialog in ui/dialogs/ beside its
// form; nothing else tells the kinds apart.
//
// A kind's class gives the entries what it is made of: `Record`, the parameters it is built
// from; `DefaultRecord()`; `Parameters()`, its own; a constructor from a master, a record and
// a placement; and its file form, ReadComp and WriteComp.

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "scene/group.h"

class TextFile;

struct ComponentKind {
    PDeter code;       // its Deter, the kind code of its scene-file record
    const char* name;  // its short name, e.g. "lens" in the JSON of lumo-trace
    const std::type_info& type;
    // A new component of the kind whose record F is at (its lines after the code): read by
    // its class's ReadComp, then built by its InitSlave.
    std::unique_ptr<TGroup> (*load)(PLumo master, TextFile& F);
    // The component's record, head and own lines, written on F (open for writing).
    void (*write)(TGroup& component, TextFile& F);
    // One built from the kind's default parameters at `place`.
    std::unique_ptr<TGroup> (*makeDefault)(PLumo master, const PCoord& place);
    // One built anew from the parameters, placement and glass of `component`: the same record.
    std::unique_ptr<TGroup> (*copy)(const TGroup& component, PLumo master);
    // The values of its own lines, after the head, in the order of the file.
    std::vector<HReal> (*values)(const TGroup& component);
};

const std::vector<ComponentKind>& ComponentKinds();
// The kind of a kind code, or none.
const ComponentKind* KindOfCode(PDeter code);
// The kind of a component by its real type, or none (a surface, a bare group).
const ComponentKind* KindOf(const Lumo& component);
const ComponentKind* KindOfType(const std::type_info& type);

// The component's own record (its lines after "ELEMENT") as the scene file holds it: what it
// is, as far as a file can tell.
std::string RecordImage(TGroup& component);
