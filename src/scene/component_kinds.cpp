// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/component_kinds.h"

#include <QBuffer>
#include <typeindex>

#include "persistence/text_file.h"
#include "scene/aperture.h"
#include "scene/flat_mirror.h"
#include "scene/ideal_elements.h"
#include "scene/lens.h"
#include "scene/object_source.h"
#include "scene/plate.h"
#include "scene/polygon.h"
#include "scene/ray_sources.h"
#include "scene/round_glass.h"
#include "scene/screen.h"
#include "scene/stop.h"

namespace {

std::vector<HReal> ValuesOf(const P4Angle& d) {
    return {HReal(d.T1), HReal(d.T2), HReal(d.T3), HReal(d.T4), d.X1, d.Y1,
            d.X2,        d.Y2,        d.X3,        d.Y3,        d.X4, d.Y4};
}

std::vector<HReal> ValuesOf(const PLensBuf& d) {
    return {d.Rad1, d.Rad2, d.Dist, d.Dsvet, HReal(d.Typ1), HReal(d.Typ2)};
}

std::vector<HReal> ValuesOf(const PHSferMirror& d) { return {d.Rad, d.Al}; }

// The segments.
std::vector<HReal> ValuesOf(const PFlatMirror& d) { return {d.Len, HReal(d.BothSides)}; }
std::vector<HReal> ValuesOf(const PStop& d) { return {d.Len}; }
std::vector<HReal> ValuesOf(const PAperture& d) { return {d.Len, d.Opening}; }
std::vector<HReal> ValuesOf(const PScreen& d) { return {d.Len}; }
// The count of corners, the side types, then the corners.
std::vector<HReal> ValuesOf(const PPolygon& d) {
    std::vector<HReal> v{HReal(d.Corners.size())};
    for (const POutlineCorner& c : d.Corners) v.push_back(c.T);
    for (const POutlineCorner& c : d.Corners) {
        v.push_back(c.X);
        v.push_back(c.Y);
    }
    return v;
}
// The light sources: their own values, then their seven colour lines.
void AddColors(std::vector<HReal>& values, const PColMas& colors) {
    for (int J = 1; J <= 7; ++J) values.push_back(HReal(colors[J]));
}
std::vector<HReal> ValuesOf(const PRaySource& d) {
    std::vector<HReal> v;
    AddColors(v, d.Colors);
    return v;
}
std::vector<HReal> ValuesOf(const PBeam& d) {
    std::vector<HReal> v{d.Width, HReal(d.Count)};
    AddColors(v, d.Colors);
    return v;
}
std::vector<HReal> ValuesOf(const PObject& d) {
    std::vector<HReal> v{d.Height, HReal(d.Points), HReal(d.Rays)};
    AddColors(v, d.Colors);
    return v;
}
std::vector<HReal> ValuesOf(const PPointSource& d) {
    std::vector<HReal> v{d.Field, HReal(d.Count)};
    AddColors(v, d.Colors);
    return v;
}

std::vector<HReal> ValuesOf(const PRoundGlass& d) {
    return {d.Rad, d.Chord, HReal(d.ArcType), HReal(d.FlatType)};
}
std::vector<HReal> ValuesOf(const PIdealBuf& d) { return {d.F, d.D}; }

// The entry of kind T, whose class follows the shape component_kinds.h asks of a kind.
template <class T>
ComponentKind KindEntry(PDeter code, const char* name) {
    return {
        code,
        name,
        typeid(T),
        [](PLumo master, TextFile& F) -> std::unique_ptr<TGroup> {
            return TGroup::Load<T>(master, F);
        },
        [](TGroup& component, TextFile& F) { component.WriteComp(F); },
        [](PLumo master, const PCoord& place) -> std::unique_ptr<TGroup> {
            return std::make_unique<T>(master, T::DefaultRecord(), place);
        },
        [](const TGroup& component, PLumo master) -> std::unique_ptr<TGroup> {
            const T& c = dynamic_cast<const T&>(component);
            auto copy = std::make_unique<T>(master, c.Parameters(), c.Coord);
            copy->Ind = c.Ind;  // a mirror's glass line is kept, though it only reflects
            return copy;
        },
        [](const TGroup& component) {
            return ValuesOf(dynamic_cast<const T&>(component).Parameters());
        },
    };
}

}  // namespace

const std::vector<ComponentKind>& ComponentKinds() {
    static const std::vector<ComponentKind> kinds = {
        KindEntry<TPlate>(det_Plate, "plate"),
        KindEntry<TLens>(det_Lens, "lens"),
        KindEntry<TSferMirror>(det_SferMir, "mirror"),
        // The segments.
        KindEntry<TFlatMirror>(det_FlatMirror, "flat_mirror"),
        KindEntry<TStop>(det_Stop, "stop"),
        KindEntry<TAperture>(det_Aperture, "aperture"),
        KindEntry<TScreen>(det_Screen, "screen"),
        // Glass of any outline.
        KindEntry<TPolygon>(det_Polygon, "polygon"),
        KindEntry<TRoundGlass>(det_Round, "round"),
        // Light sources.
        KindEntry<TRaySource>(det_RaySource, "ray_source"),
        KindEntry<TBeam>(det_Beam, "beam"),
        KindEntry<TPointSource>(det_PointSource, "point_source"),
        KindEntry<TObjectSource>(det_Object, "object"),
        // The ideal elements.
        KindEntry<TIdealMirror>(det_IdealMirror, "ideal_mirror"),
        KindEntry<TThinLens>(det_ThinLens, "thin_lens"),
    };
    return kinds;
}

const ComponentKind* KindOfCode(PDeter code) {
    for (const ComponentKind& k : ComponentKinds())
        if (k.code == code) return &k;
    return nullptr;
}

const ComponentKind* KindOf(const Lumo& component) { return KindOfType(typeid(component)); }

const ComponentKind* KindOfType(const std::type_info& type) {
    for (const ComponentKind& k : ComponentKinds())
        if (std::type_index(k.type) == std::type_index(type)) return &k;
    return nullptr;
}

std::string RecordImage(TGroup& component) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    TextFile memory(buffer);
    memory.Bind();
    memory.Rewrite();
    if (const ComponentKind* kind = KindOf(component))
        kind->write(component, memory);
    else
        component.WriteComp(memory);
    memory.Close();
    return bytes.toStdString();
}
