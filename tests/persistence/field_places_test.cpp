// SPDX-License-Identifier: GPL-3.0-or-later
// Every field of every kind has its own line in the scene file: a committed byte image of a
// scene whose fields all hold different values is what the writer must write and what the
// reader must read back, so two fields swapped in both the reader and the writer show.
#include <gtest/gtest.h>

#include <QByteArray>
#include <memory>
#include <string>

#include "file_fixture.h"
#include "recording_surface.h"
#include "scene/lens.h"
#include "scene/plate.h"
#include "scene/scene_load.h"
#include "scene/scene_root.h"

namespace {

const std::string kImage = std::string(LUMO_PERSISTENCE_DATA) + "/every_field.lum";

// Two plates, so that of the four side types (1 to 3 only) any two swapped differ in one.
const P4Angle kPlateA{1.5L, 2.5L, 1, 203.5L, -3.25L, 2, 204.75L, 52.125L, 3, -4.5L, 51.875L, 2, 7};
const P4Angle kPlateB{-10.5L, -11.25L, 3,       90.75L,  -12.5L, 1, 91.125L,
                      40.25L, 2,       -9.875L, 41.625L, 3,      4};
const PCoord kPlateAAt{101.75L, 102.25L, 5.5L};
const PCoord kPlateBAt{501.5L, 402.125L, -45.25L};
const PLensBuf kLens{201.125L, -152.375L, 71.0625L, 198.5L, 5, 2, 3};
const PCoord kLensAt{301.25L, 151.5L, -15.75L};
const PCoord kMirrorAt{402.5L, 303.75L, 30.5L};

// Index 0 the lens, then the mirror (glass 6), then the two plates.
std::unique_ptr<TLumoApp> EveryField(TLumoWin* surface) {
    auto root = std::make_unique<TLumoApp>(surface);
    root->Insert(std::make_unique<TPlate>(root.get(), kPlateB, kPlateBAt));
    root->Insert(std::make_unique<TPlate>(root.get(), kPlateA, kPlateAAt));
    auto mirror = std::make_unique<TSferMirror>(root.get(), -81.25L, 61.5L, kMirrorAt);
    mirror->Ind = 6;
    root->Insert(std::move(mirror));
    root->Insert(std::make_unique<TLens>(root.get(), kLens, kLensAt));
    return root;
}

void ExpectPlace(const Lumo& e, const PCoord& c) {
    EXPECT_EQ(e.Coord.X, c.X);
    EXPECT_EQ(e.Coord.Y, c.Y);
    EXPECT_EQ(e.Coord.A, c.A);
}

void ExpectPlate(const Lumo& e, const P4Angle& d, const PCoord& at) {
    const auto* p = dynamic_cast<const TPlate*>(&e);
    ASSERT_NE(p, nullptr);
    ExpectPlace(e, at);
    EXPECT_EQ(p->Ind, d.Ind);
    const P4Angle& r = p->Da;
    EXPECT_EQ(r.Ind, d.Ind);
    EXPECT_EQ((std::vector<int>{r.T1, r.T2, r.T3, r.T4}),
              (std::vector<int>{d.T1, d.T2, d.T3, d.T4}));
    EXPECT_EQ((std::vector<HReal>{r.X1, r.Y1, r.X2, r.Y2, r.X3, r.Y3, r.X4, r.Y4}),
              (std::vector<HReal>{d.X1, d.Y1, d.X2, d.Y2, d.X3, d.Y3, d.X4, d.Y4}));
}

class FieldPlacesTest : public FileTest {
protected:
    RecordingSurface surface_;
};

TEST_F(FieldPlacesTest, WriterWritesTheImage) {
    const std::string image = ReadBytes(kImage);
    ASSERT_FALSE(image.empty()) << kImage;
    auto root = EveryField(&surface_);
    EXPECT_EQ(SceneBytes(*root).toStdString(), image);
}

TEST_F(FieldPlacesTest, ReaderReadsEveryFieldFromItsLine) {
    const SceneLoad load = OpenScene(kImage, &surface_);
    ASSERT_TRUE(load.root);
    EXPECT_EQ(load.report.Outcome, TLumoApp::LoadOutcome::Clean);
    const TLumoApp& root = *load.root;
    ASSERT_EQ(root.GetCount(), 4);
    // The file's last record is loaded first.
    ExpectPlate(*root.GetEl(0), kPlateB, kPlateBAt);
    ExpectPlate(*root.GetEl(1), kPlateA, kPlateAAt);

    const auto* mirror = dynamic_cast<const TSferMirror*>(root.GetEl(2));
    ASSERT_NE(mirror, nullptr);
    ExpectPlace(*mirror, kMirrorAt);
    EXPECT_EQ(mirror->Ind, 6);
    EXPECT_EQ(mirror->Rad, -81.25L);
    EXPECT_EQ(mirror->Al, 61.5L);

    const auto* lens = dynamic_cast<const TLens*>(root.GetEl(3));
    ASSERT_NE(lens, nullptr);
    EXPECT_EQ(dynamic_cast<const TSferMirror*>(lens), nullptr);
    ExpectPlace(*lens, kLensAt);
    EXPECT_EQ(lens->Ind, 5);
    const PLensBuf& d = lens->Data;
    EXPECT_EQ((std::vector<HReal>{d.Rad1, d.Rad2, d.Dist, d.Dsvet}),
              (std::vector<HReal>{kLens.Rad1, kLens.Rad2, kLens.Dist, kLens.Dsvet}));
    EXPECT_EQ((std::vector<int>{d.Ind, d.Typ1, d.Typ2}),
              (std::vector<int>{kLens.Ind, kLens.Typ1, kLens.Typ2}));
}

}  // namespace
