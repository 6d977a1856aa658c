// SPDX-License-Identifier: GPL-3.0-or-later
// The table of kinds: one entry per kind, found by its code and by a component's real type.
#include "scene/component_kinds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "persistence/number_text.h"
#include "scene/aperture.h"
#include "scene/flat_mirror.h"
#include "scene/ideal_elements.h"
#include "scene/lens.h"
#include "scene/light_source.h"
#include "scene/line_surface.h"
#include "scene/plate.h"
#include "scene/polygon.h"
#include "scene/round_glass.h"
#include "scene/scene_load.h"
#include "scene/scene_root.h"
#include "scene/screen.h"
#include "scene/stop.h"
#include "scene_builders.h"

namespace {

TEST(ComponentKinds, EveryKindOnceWithItsCodeAndName) {
    std::set<int> codes;
    std::set<std::string> names;
    for (const ComponentKind& k : ComponentKinds()) {
        codes.insert(k.code);
        names.insert(k.name);
        EXPECT_EQ(KindOfCode(k.code), &k);
    }
    std::set<int> wantCodes{det_Plate, det_Lens, det_SferMir};
    std::set<std::string> wantNames{"plate", "lens", "mirror"};
    // The segments.
    wantCodes.insert({det_FlatMirror, det_Stop, det_Aperture, det_Screen});
    wantNames.insert({"flat_mirror", "stop", "aperture", "screen"});
    // Glass of any outline.
    wantCodes.insert(det_Polygon);
    wantNames.insert("polygon");
    // The light sources.
    wantCodes.insert({det_RaySource, det_Beam, det_PointSource, det_Object});
    wantNames.insert({"ray_source", "beam", "point_source", "object"});
    wantCodes.insert(det_Round);
    wantNames.insert("round");
    // The ideal elements.
    wantCodes.insert({det_IdealMirror, det_ThinLens});
    wantNames.insert({"ideal_mirror", "thin_lens"});
    EXPECT_EQ(codes, wantCodes);
    EXPECT_EQ(names, wantNames);
    for (const PDeter other : {PDeter(0), PDeter(99), PDeter(15), det_Line, det_Circle, PDeter(-1)})
        EXPECT_EQ(KindOfCode(other), nullptr);
}

// A mirror is a lens by inheritance, but a kind of its own; a surface or a bare group is none.
TEST(ComponentKinds, KindOfTheRealType) {
    TLumoApp root(nullptr);
    const TLens lens(&root, StartLens(), PCoord{});
    const TSferMirror mirror(&root, 100, 90, PCoord{});
    const TPlate plate(&root, StartPlate(), PCoord{});
    const TPolygon polygon(&root, TPolygon::DefaultRecord(), PCoord{});
    const TRoundGlass round(&root, TRoundGlass::DefaultRecord(), PCoord{});
    const TGroup bare(&root);
    const TLine side(&root, 0, 0, 10, 0, type_Refraction);
    ASSERT_NE(KindOf(lens), nullptr);
    EXPECT_EQ(KindOf(lens)->code, det_Lens);
    EXPECT_EQ(KindOf(mirror)->code, det_SferMir);
    EXPECT_EQ(KindOf(plate)->code, det_Plate);
    EXPECT_EQ(KindOf(polygon)->code, det_Polygon);
    EXPECT_EQ(KindOf(round)->code, det_Round);
    EXPECT_EQ(KindOf(bare), nullptr);
    EXPECT_EQ(KindOf(side), nullptr);
}

// Each kind reads back, through its entry, the record it writes.
TEST(ComponentKinds, EachKindReadsTheRecordItWrites) {
    TLumoApp root(nullptr);
    root.Insert(std::make_unique<TPlate>(&root, StartPlate(), PCoord{1, 2, 3}));
    root.Insert(std::make_unique<TSferMirror>(&root, -80, 60, PCoord{4, 5, 6}));
    root.Insert(std::make_unique<TLens>(&root, StartLens(), PCoord{7, 8, 9}));
    auto copy = SceneFromBytes(SceneBytes(root), nullptr);
    ASSERT_EQ(copy->GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const TGroup& original = *root.Component(i);
        TGroup& loaded = *copy->Component(2 - i);
        EXPECT_EQ(KindOf(loaded), KindOf(original));
        EXPECT_EQ(RecordImage(loaded), RecordImage(*root.Component(i)));
        EXPECT_EQ(loaded.GetCount(), original.GetCount()) << "its surfaces built";
    }
}

// The numbers of a record image after its head (kind code, name, glass, x, y, angle).
std::vector<HReal> OwnLines(const std::string& image) {
    std::vector<HReal> values;
    std::size_t at = 0;
    for (int line = 0; at < image.size(); ++line) {
        const std::size_t end = image.find("\r\n", at);
        if (line >= 6) {
            std::string text = image.substr(at, end - at);
            text.erase(0, text.find_first_not_of(' '));
            HReal v = 0;
            EXPECT_TRUE(ParseReal(text, v)) << image;
            values.push_back(v);
        }
        at = end + 2;
    }
    return values;
}

// Every entry's default, copy and values agree with the record its class writes.
TEST(ComponentKinds, DefaultsCopiesAndValuesAreTheRecord) {
    TLumoApp root(nullptr);
    TLumoApp other(nullptr);
    for (const ComponentKind& k : ComponentKinds()) {
        SCOPED_TRACE(k.name);
        const PCoord place{12.5L, -7, 30};
        std::unique_ptr<TGroup> made = k.makeDefault(&root, place);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(KindOf(*made), &k);
        EXPECT_EQ(made->Deter, k.code);
        EXPECT_EQ(made->Coord.X, place.X);
        EXPECT_EQ(made->Coord.A, place.A);
        // A light source has no surface.
        if (!dynamic_cast<const LightSource*>(made.get())) {
            EXPECT_GT(made->GetCount(), 0) << "its surfaces built";
        }
        EXPECT_EQ(k.values(*made), OwnLines(RecordImage(*made)));

        // A component read from a file, with a glass line its parameters do not hold.
        made->Ind = 5;
        root.Insert(std::move(made));
        auto loaded = SceneFromBytes(SceneBytes(root), nullptr);
        ASSERT_EQ(loaded->GetCount(), 1);
        std::unique_ptr<TGroup> copy = k.copy(*loaded->Component(0), &other);
        EXPECT_EQ(copy->Master, &other);
        EXPECT_EQ(RecordImage(*copy), RecordImage(*loaded->Component(0)));
        EXPECT_EQ(copy->GetCount(), loaded->Component(0)->GetCount());
        root.DelElement(0);
    }
}

}  // namespace
