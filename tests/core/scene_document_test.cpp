// SPDX-License-Identifier: GPL-3.0-or-later
// The scene document: the one place of change, what each change asks of the window, whether
// the scheme differs from what was last loaded or saved, and its file.
#include "scene/scene_document.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/glass_table.h"
#include "persistence/text_file.h"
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
        return std::make_unique<TSferMirror>(&doc_.Optics(), 100, 90, PCoord{x, 50, 0});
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
    const SceneRevision saved = doc_.Revision();
    std::unique_ptr<TGroup> mirror = Mirror(700);
    const TGroup* kept = mirror.get();
    SceneChange c = doc_.Insert(1, std::move(mirror));
    EXPECT_TRUE(c.repaint && c.scene && c.unsaved);
    ASSERT_EQ(doc_.Root().GetCount(), 3);
    EXPECT_EQ(doc_.Root().GetEl(1), kept);
    EXPECT_EQ(doc_.Root().GetEl(1)->Master, &doc_.Root());

    std::unique_ptr<TGroup> removed;
    c = doc_.Remove(1, removed, saved);
    EXPECT_EQ(removed.get(), kept);
    EXPECT_TRUE(c.repaint && c.scene);
    EXPECT_FALSE(c.unsaved) << "back to the scheme of the file";
    EXPECT_EQ(doc_.Revision(), saved);
    EXPECT_EQ(doc_.Root().GetCount(), 2);
    EXPECT_EQ(doc_.Root().GetEl(0)->Deter, det_Lens);
    // Taken out as a change of its own, it is a scheme no file holds.
    EXPECT_TRUE(doc_.Insert(1, std::move(removed)).unsaved);
    EXPECT_TRUE(doc_.Remove(1, removed).unsaved);
    EXPECT_NE(doc_.Revision(), saved);
}

// The replacement keeps the place in the order, so picking and ties stay as they were.
TEST_F(SceneDocumentTest, ReplaceKeepsThePlaceInTheOrder) {
    const SceneRevision saved = doc_.Revision();
    const TGroup* plate = doc_.Root().Component(1);
    std::unique_ptr<TGroup> other = Mirror(100);
    const TGroup* mirror = other.get();
    SceneChange c = doc_.Replace(1, other);
    EXPECT_EQ(other.get(), plate);
    EXPECT_EQ(doc_.Root().GetEl(1), mirror);
    EXPECT_EQ(doc_.Root().GetEl(0)->Deter, det_Lens);
    EXPECT_TRUE(c.unsaved);
    c = doc_.Replace(1, other, saved);
    EXPECT_EQ(doc_.Root().GetEl(1), plate);
    EXPECT_FALSE(c.unsaved);
}

TEST_F(SceneDocumentTest, PlaceMovesAndTurns) {
    const PCoord was = doc_.Root().GetEl(0)->Coord;
    const SceneRevision saved = doc_.Revision();
    SceneChange c = doc_.Place(0, PCoord{310, 140, 15});
    EXPECT_TRUE(c.unsaved && c.repaint);
    EXPECT_EQ(doc_.Root().GetEl(0)->Coord.A, 15);
    c = doc_.Place(0, was, saved);
    EXPECT_FALSE(c.unsaved);
}

// A change that changes nothing a file can tell keeps the revision: no save question, and
// rays traced before it stay current.
TEST_F(SceneDocumentTest, AChangeThatChangesNothingKeepsTheRevision) {
    const SceneRevision saved = doc_.Revision();
    const struct {
        const char* name;
        std::function<SceneChange()> change;
    } cases[] = {
        {"the same place", [&] { return doc_.Place(0, doc_.Root().GetEl(0)->Coord); }},
        {"a place beyond the digits of a file",
         [&] {
             PCoord c = doc_.Root().GetEl(1)->Coord;
             c.X += 1e-16L;
             return doc_.Place(1, c);
         }},
        {"the same lens built anew",
         [&] {
             std::unique_ptr<TGroup> same =
                 std::make_unique<TLens>(&doc_.Optics(), StartLens(), PCoord{300, 150, 0});
             return doc_.Replace(0, same);
         }},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.change().unsaved) << c.name;
        EXPECT_EQ(doc_.Revision(), saved) << c.name;
        EXPECT_FALSE(doc_.Unsaved()) << c.name;
    }
    // Another glass is a change, though the kind and the place are the same.
    PLensBuf other = StartLens();
    other.Ind = 3;
    std::unique_ptr<TGroup> lens =
        std::make_unique<TLens>(&doc_.Optics(), other, PCoord{300, 150, 0});
    EXPECT_TRUE(doc_.Replace(0, lens).unsaved);
    EXPECT_NE(doc_.Revision(), saved);
}

// A drag's frames are revisions of their own; its end names the placement it made, and a drag
// back to where it began is the scheme it began with.
TEST_F(SceneDocumentTest, ADragTellsThePlacementItMade) {
    const SceneRevision saved = doc_.Revision();
    const PCoord from = doc_.Root().GetEl(0)->Coord;
    doc_.BeginDrag(0);
    doc_.DragBy(0, 0, 0);
    EXPECT_EQ(doc_.Revision(), saved) << "the press moves nothing";
    doc_.DragBy(0, 7, 2);
    const SceneRevision frame = doc_.Revision();
    EXPECT_NE(frame, saved);
    EXPECT_TRUE(doc_.Unsaved());
    doc_.TurnBy(0, 15);
    EXPECT_NE(doc_.Revision(), frame);
    DragPlacement placed = doc_.EndDrag();
    EXPECT_EQ(placed.index, 0);
    EXPECT_EQ(placed.from.X, from.X);
    EXPECT_EQ(placed.to.X, from.X + 7);
    EXPECT_EQ(placed.to.A, 15);
    EXPECT_EQ(placed.before, saved);
    EXPECT_EQ(placed.after, doc_.Revision());
    EXPECT_TRUE(doc_.Unsaved());

    doc_.Place(0, from, saved);
    doc_.BeginDrag(0);
    doc_.DragBy(0, 7, 2);
    doc_.DragBy(0, -7, -2);
    placed = doc_.EndDrag();
    EXPECT_EQ(placed.after, saved);
    EXPECT_FALSE(doc_.Unsaved());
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

// Every parameter of the bundle counts, each colour's switch included: a change of any one of
// them is a change of the bundle (an undo step, and the rays drawn are out of date).
TEST_F(SceneDocumentTest, EveryBundleParameterCounts) {
    const std::vector<std::pair<const char*, std::function<void(PRayParm&)>>> changes = {
        {"count", [](PRayParm& p) { p.KolvoRays = 4; }},
        {"step x", [](PRayParm& p) { p.StepX = 3; }},
        {"step y", [](PRayParm& p) { p.StepY = 3; }},
        {"angle step", [](PRayParm& p) { p.StepAl = 0.5L; }},
        {"start x", [](PRayParm& p) { p.XBegRay = 10; }},
        {"start y", [](PRayParm& p) { p.YBegRay = 10; }},
        {"angle", [](PRayParm& p) { p.AlRay = 30; }},
        {"delay", [](PRayParm& p) { p.DelayRay = 5; }},
    };
    PRayParm base;
    base.KolvoRays = 2;
    base.ColMas[1] = 1;
    for (const auto& [name, change] : changes) {
        doc_.SetBundle(base);
        PRayParm p = base;
        change(p);
        EXPECT_FALSE(SameBundle(p, base)) << name;
        EXPECT_TRUE(doc_.SetBundle(p).bundle) << name;
    }
    for (int color = 1; color <= RayColorCount; ++color) {
        doc_.SetBundle(base);
        PRayParm p = base;
        p.ColMas[color] = static_cast<std::int16_t>(p.ColMas[color] ? 0 : 1);
        EXPECT_FALSE(SameBundle(p, base)) << "colour " << color;
        EXPECT_TRUE(doc_.SetBundle(p).bundle) << "colour " << color;
        EXPECT_TRUE(SameBundle(p, p)) << "colour " << color;
    }
}

TEST_F(SceneDocumentTest, SavedIsWhatSavingWouldWrite) {
    doc_.Place(0, PCoord{1, 2, 3});
    EXPECT_TRUE(doc_.Unsaved());
    EXPECT_FALSE(doc_.MarkSaved().unsaved);
    EXPECT_FALSE(doc_.Unsaved());
    EXPECT_FALSE(FlagSave == doc_.Unsaved());
    EXPECT_TRUE(doc_.MarkUnsaved().unsaved);
    EXPECT_TRUE(doc_.Unsaved()) << "no file holds the scheme after a failed save";
    EXPECT_FALSE(FlagSave);
    // A difference beyond the 15 digits a file keeps would write the same file.
    doc_.MarkSaved();
    doc_.Place(0, PCoord{1 + 1e-17L, 2, 3});
    EXPECT_FALSE(doc_.Unsaved());
}

// Saved, the scheme is its file's; opened again, the file gives the same scheme, saved.
TEST_F(SceneDocumentTest, SaveAndOpenGoThroughTheDocumentsFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = QDir(dir.path()).filePath(QStringLiteral("two.lum")).toStdString();
    doc_.Place(0, PCoord{10, 20, 30});
    ASSERT_TRUE(doc_.Unsaved());
    ASSERT_EQ(doc_.Save(path), SaveOutcome::Written);
    EXPECT_EQ(doc_.Path(), path);
    EXPECT_FALSE(doc_.Unsaved());
    EXPECT_TRUE(FlagSave);
    const QByteArray written = SceneBytes(doc_.Optics());

    EXPECT_FALSE(doc_.New().unsaved);
    EXPECT_TRUE(doc_.Path().empty());
    EXPECT_EQ(doc_.Root().GetCount(), 0);

    const SceneOpen open = doc_.Open(path);
    EXPECT_TRUE(open.replaced);
    EXPECT_TRUE(open.message.empty());
    EXPECT_EQ(doc_.Path(), path);
    EXPECT_FALSE(doc_.Unsaved());
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), written);
    // The reader puts the components back in the reverse order.
    ASSERT_EQ(doc_.Root().GetCount(), 2);
    EXPECT_EQ(doc_.Root().GetEl(1)->Coord.A, 30);
}

// A file that cannot be written leaves the scheme unsaved and its file as it was; one that
// cannot be opened leaves the scheme and names the chosen file.
TEST_F(SceneDocumentTest, FailedFilesLeaveTheScheme) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = QDir(dir.path()).filePath(QStringLiteral("one.lum")).toStdString();
    ASSERT_EQ(doc_.Save(path), SaveOutcome::Written);
    doc_.Place(0, PCoord{1, 2, 3});
    const std::string folder = QDir(dir.path()).filePath(QStringLiteral("no/such")).toStdString();
    EXPECT_EQ(doc_.Save(folder), SaveOutcome::OpenFailed);
    EXPECT_EQ(doc_.Path(), path);
    EXPECT_TRUE(doc_.Unsaved());
    EXPECT_FALSE(FlagSave);

    const SceneOpen open = doc_.Open(folder);
    EXPECT_FALSE(open.replaced);
    EXPECT_FALSE(open.message.empty());
    EXPECT_EQ(doc_.Path(), folder);
    EXPECT_EQ(doc_.Root().GetCount(), 2);
    EXPECT_TRUE(doc_.Unsaved());
}

}  // namespace
