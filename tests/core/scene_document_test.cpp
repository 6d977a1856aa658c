// The scene document: the one place of change, what each change asks of the window, and
// whether the scheme differs from what was last loaded or saved.
#include "scene/scene_document.h"

#include <gtest/gtest.h>

#include <memory>

#include "recording_surface.h"
#include "scene/lens.h"
#include "scene/plate.h"
#include "scene/scene_load.h"
#include "scene_builders.h"

namespace {

class SceneDocumentTest : public ::testing::Test {
protected:
    SceneDocumentTest() : doc_(&surface_, bundle_) {
        auto root = std::make_unique<TLumoApp>(&surface_);
        root->Insert(std::make_unique<TPlate>(root.get(), StartPlate(), PCoord{100, 100, 0}));
        root->Insert(std::make_unique<TLens>(root.get(), StartLens(), PCoord{300, 150, 0}));
        const SceneChange c = doc_.ReplaceScene(std::move(root));
        EXPECT_TRUE(c.repaint);
        EXPECT_FALSE(c.unsaved);
    }

    std::unique_ptr<TGroup> Mirror(HReal x) {
        return std::make_unique<TSferMirror>(&doc_.Root(), 100, 90, PCoord{x, 50, 0});
    }

    RecordingSurface surface_;
    PRayParm bundle_;
    SceneDocument doc_;
};

TEST_F(SceneDocumentTest, AnEmptyDocumentIsSaved) {
    PRayParm bundle;
    SceneDocument empty(&surface_, bundle);
    EXPECT_EQ(empty.Root().GetCount(), 0);
    EXPECT_EQ(empty.Root().WinMain, &surface_);
    EXPECT_FALSE(empty.Unsaved());
}

TEST_F(SceneDocumentTest, InsertAndRemoveHandOverTheComponent) {
    std::unique_ptr<TGroup> mirror = Mirror(700);
    const TGroup* kept = mirror.get();
    SceneChange c = doc_.Insert(1, std::move(mirror));
    EXPECT_TRUE(c.repaint && c.scene && c.unsaved);
    ASSERT_EQ(doc_.Root().GetCount(), 3);
    EXPECT_EQ(doc_.Root().GetEl(1), kept);
    EXPECT_EQ(doc_.Root().GetEl(1)->Master, &doc_.Root());

    std::unique_ptr<TGroup> removed;
    c = doc_.Remove(1, removed);
    EXPECT_EQ(removed.get(), kept);
    EXPECT_TRUE(c.repaint && c.scene);
    EXPECT_FALSE(c.unsaved) << "back to the scheme of the file";
    EXPECT_EQ(doc_.Root().GetCount(), 2);
    EXPECT_EQ(doc_.Root().GetEl(0)->Deter, det_Lens);
}

// The replacement keeps the place in the order, so picking and ties stay as they were.
TEST_F(SceneDocumentTest, ReplaceKeepsThePlaceInTheOrder) {
    const TGroup* plate = doc_.Root().Component(1);
    std::unique_ptr<TGroup> other = Mirror(100);
    const TGroup* mirror = other.get();
    SceneChange c = doc_.Replace(1, other);
    EXPECT_EQ(other.get(), plate);
    EXPECT_EQ(doc_.Root().GetEl(1), mirror);
    EXPECT_EQ(doc_.Root().GetEl(0)->Deter, det_Lens);
    EXPECT_TRUE(c.unsaved);
    c = doc_.Replace(1, other);
    EXPECT_EQ(doc_.Root().GetEl(1), plate);
    EXPECT_FALSE(c.unsaved);
}

TEST_F(SceneDocumentTest, PlaceMovesAndTurns) {
    const PCoord was = doc_.Root().GetEl(0)->Coord;
    SceneChange c = doc_.Place(0, PCoord{310, 140, 15});
    EXPECT_TRUE(c.unsaved && c.repaint);
    EXPECT_EQ(doc_.Root().GetEl(0)->Coord.A, 15);
    c = doc_.Place(0, was);
    EXPECT_FALSE(c.unsaved);
}

// A drag draws the element itself, dashed, and leaves the repaint to the drag's end.
TEST_F(SceneDocumentTest, DragStepsDrawOnlyTheElement) {
    surface_.primitives.clear();
    SceneChange c = doc_.DragBy(0, 5, -3);
    EXPECT_FALSE(c.repaint);
    // The lens's four surfaces: erased in the background colour, then drawn dashed.
    ASSERT_EQ(surface_.primitives.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(surface_.primitives[i].pen.Color, i < 4 ? col_Bk : col_Elem);
        EXPECT_EQ(surface_.primitives[i].pen.Style, i < 4 ? 0 : 1);
    }
    c = doc_.TurnBy(0, 15);
    EXPECT_FALSE(c.repaint);
    EXPECT_EQ(doc_.Root().GetEl(0)->Coord.X, 305);
    EXPECT_EQ(doc_.Root().GetEl(0)->Coord.A, 15);
    EXPECT_TRUE(doc_.Unsaved());
}

TEST_F(SceneDocumentTest, BundleChangesAreNoSchemeChanges) {
    PRayParm p = bundle_;
    p.KolvoRays = 9;
    SceneChange c = doc_.SetBundle(p);
    EXPECT_TRUE(c.bundle);
    EXPECT_FALSE(c.repaint || c.scene || c.unsaved);
    EXPECT_EQ(bundle_.KolvoRays, 9);
    c = doc_.SetBundle(p);
    EXPECT_FALSE(c.bundle) << "the same values again";
}

TEST_F(SceneDocumentTest, SavedIsWhatSavingWouldWrite) {
    doc_.Place(0, PCoord{1, 2, 3});
    EXPECT_TRUE(doc_.Unsaved());
    EXPECT_FALSE(doc_.MarkSaved().unsaved);
    EXPECT_FALSE(doc_.Unsaved());
    EXPECT_TRUE(doc_.MarkUnsaved().unsaved);
    EXPECT_TRUE(doc_.Unsaved()) << "no file holds the scheme after a failed save";
    // A difference beyond the 15 digits a file keeps would write the same file.
    doc_.MarkSaved();
    doc_.Place(0, PCoord{1 + 1e-17L, 2, 3});
    EXPECT_FALSE(doc_.Unsaved());
}

}  // namespace
