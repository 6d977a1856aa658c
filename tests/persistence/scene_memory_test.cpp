// SPDX-License-Identifier: GPL-3.0-or-later
// A scene in memory through the file's own writer and reader, and the one open-and-load.
#include <gtest/gtest.h>

#include <QBuffer>
#include <memory>
#include <string>

#include "file_fixture.h"
#include "persistence/text_file.h"
#include "recording_surface.h"
#include "scene/lens.h"
#include "scene/plate.h"
#include "scene/scene_load.h"
#include "scene/scene_root.h"

namespace {

using Outcome = TLumoApp::LoadOutcome;

std::unique_ptr<TLumoApp> ThreeKinds(TLumoWin* surface) {
    auto root = std::make_unique<TLumoApp>(surface);
    root->Insert(std::make_unique<TPlate>(root.get(),
                                          P4Angle{0, 0, 1, 200, 0, 3, 100.125L, 50, 1, 0, 50, 2, 4},
                                          PCoord{12.5L, -0.1L, 0}));
    root->Insert(std::make_unique<TSferMirror>(root.get(), -80, 60, PCoord{400, 300, 375}));
    root->Insert(std::make_unique<TLens>(
        root.get(), PLensBuf{33.3333333333333L, -150, 70, 200, 8, 1, 2}, PCoord{300, 150, -15}));
    return root;
}

class SceneMemoryTest : public FileTest {
protected:
    RecordingSurface surface_;
};

TEST_F(SceneMemoryTest, BytesInMemoryAreTheFileOnDisk) {
    auto root = ThreeKinds(&surface_);
    FlagSave = false;
    const QByteArray memory = SceneBytes(*root);
    EXPECT_FALSE(FlagSave) << "a scene written to memory is no save";
    EXPECT_FALSE(FlagError);
    FileName = Path("disk.lum");
    OpFile();
    root->WriteComp(TextFile::SceneFile());
    CloseFile();
    ASSERT_FALSE(IoError());
    EXPECT_EQ(memory.toStdString(), ReadBytes(Path("disk.lum")));
    EXPECT_FALSE(FlagSave) << "the scheme is marked saved by its document, not by the writing";
}

TEST_F(SceneMemoryTest, WritingThatFailsIsTold) {
    auto root = ThreeKinds(&surface_);
    bool written = false;
    SceneBytes(*root, &written);
    EXPECT_TRUE(written);
    // A name holding a line end cannot be written as one line.
    root->Component(1)->Name = "two\rlines";
    SceneBytes(*root, &written);
    EXPECT_FALSE(written);
    EXPECT_FALSE(FlagError) << "the scene file's own flag is not touched";
}

TEST_F(SceneMemoryTest, BytesReadBackAsTheFileWould) {
    auto root = ThreeKinds(&surface_);
    const QByteArray bytes = SceneBytes(*root);
    auto fromMemory = SceneFromBytes(bytes, &surface_);
    WriteBytesTo(Path("in.lum"), bytes.toStdString());
    const SceneLoad fromDisk = OpenScene(Path("in.lum"), &surface_);
    ASSERT_TRUE(fromDisk.root);
    EXPECT_EQ(fromMemory->LoadReport.Outcome, Outcome::Clean);
    ASSERT_EQ(fromMemory->GetCount(), 3);
    EXPECT_EQ(SceneBytes(*fromMemory), SceneBytes(*fromDisk.root));
    // Loading reverses the order, as from a file.
    EXPECT_EQ(fromMemory->GetEl(0)->Deter, det_Plate);
    EXPECT_EQ(fromMemory->GetEl(2)->Deter, det_Lens);
    EXPECT_EQ(fromMemory->WinMain, &surface_);
}

// A failure in memory is the memory file's own: the scene file's flag is not touched, and a
// damaged record stops the reading there as in a file.
TEST_F(SceneMemoryTest, MemoryFileKeepsItsOwnErrors) {
    const QByteArray damaged("VIRO CORP. 1996 TELPRAX \r\nELEMENT\r\n2\r\nn\r\n2\r\n3,0\r\n");
    auto root = SceneFromBytes(damaged, &surface_);
    EXPECT_EQ(root->GetCount(), 0);
    EXPECT_EQ(root->LoadReport.Outcome, Outcome::StoppedEarly);
    EXPECT_EQ(root->LoadReport.Line, 6);
    EXPECT_FALSE(FlagError);
}

TEST_F(SceneMemoryTest, PrimitivesOnABufferAreStickyAndLeaveTheSceneFileAlone) {
    FileName = Path("scene.lum");
    OpFile();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    TextFile memory(buffer);
    memory.Bind();
    memory.Rewrite();
    memory.WriteStr("Четырёхугольник ");
    memory.WriteInt(-3);
    memory.WriteReal(200);
    memory.WriteStr("a\rb");  // refused: it would not read back as one line
    memory.WriteInt(7);       // nothing more after the failure
    EXPECT_TRUE(memory.Error());
    EXPECT_FALSE(FlagError);
    EXPECT_TRUE(memory.TakeError());
    EXPECT_FALSE(memory.TakeError());
    memory.Close();
    EXPECT_EQ(bytes.toStdString(),
              "\xD7\xE5\xF2\xFB\xF0\xB8\xF5\xF3\xE3\xEE\xEB\xFC\xED\xE8\xEA \r\n-3\r\n"
              " 2.00000000000000E+0002\r\n");
    memory.Bind();
    memory.Reset();
    std::string text;
    std::int16_t n = 0;
    HReal r = 0;
    memory.ReadStr(text);
    memory.ReadInt(n);
    memory.ReadReal(r);
    EXPECT_EQ(text, "Четырёхугольник ");
    EXPECT_EQ(n, -3);
    EXPECT_EQ(r, 200);
    EXPECT_TRUE(memory.Ended());
    memory.ReadInt(n);
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(memory.ReadPastEnd());
    EXPECT_FALSE(memory.Error());
    EXPECT_FALSE(FlagError);
    // The scene file is still bound to its own name.
    RewriteFile();
    WriteStr("x");
    CloseFile();
    EXPECT_FALSE(IoError());
    EXPECT_EQ(ReadBytes(Path("scene.lum")), "x\r\n");
}

struct OpenCase {
    const char* name;
    const char* bytes;  // nullptr: no file at all
    bool root;
    int count;
    Outcome outcome;
    const char* message;
};
std::ostream& operator<<(std::ostream& os, const OpenCase& c) { return os << c.name; }

class OpenSceneTest : public SceneMemoryTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenSceneTest, ReportsHowTheLoadEnded) {
    const OpenCase& c = GetParam();
    const std::string path = Path("scene.lum");
    if (c.bytes) WriteBytesTo(path, c.bytes);
    const SceneLoad load = OpenScene(path, &surface_);
    EXPECT_EQ(FileName, path);
    EXPECT_FALSE(FlagError) << "no error left pending";
    EXPECT_EQ(bool(load.root), c.root);
    if (load.root) {
        EXPECT_EQ(load.root->GetCount(), c.count);
    }
    EXPECT_EQ(load.report.Outcome, c.outcome);
    EXPECT_EQ(LoadMessage(load.report), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    SceneLoad, OpenSceneTest,
    ::testing::Values(
        OpenCase{"Missing", nullptr, false, 0, Outcome::OpenFailed, "Ошибка при открытии файла"},
        OpenCase{"Clean",
                 "VIRO CORP. 1996 TELPRAX \r\nELEMENT\r\n102\r\nm\r\n1\r\n1\r\n2\r\n0\r\n"
                 "100\r\n90\r\n",
                 true, 1, Outcome::Clean, ""},
        OpenCase{"StoppedEarly",
                 "VIRO CORP. 1996 TELPRAX \r\nELEMENT\r\n102\r\nm\r\n1\r\n1\r\n2\r\n"
                 "0\r\n100\r\n90\r\nnotes\r\n",
                 true, 1, Outcome::StoppedEarly, "Ошибка при чтении файла"}),
    [](const auto& info) { return std::string(info.param.name); });

// Many components load in the order the rules give (the last record read at index 0), and
// every one of them is there.
TEST_F(SceneMemoryTest, ManyComponentsLoadInTheReverseOrder) {
    constexpr int kPlates = 30000;
    TLumoApp root(&surface_);
    // Appended, not inserted at the front: building the scene must not be the slow part.
    for (int i = 0; i < kPlates; ++i)
        root.InsertAt(
            i, std::make_unique<TPlate>(&root, P4Angle{0, 0, 1, 20, 0, 1, 20, 5, 1, 0, 5, 1, 2},
                                        PCoord{HReal(i), 0, 0}));
    auto loaded = SceneFromBytes(SceneBytes(root), &surface_);
    ASSERT_EQ(loaded->GetCount(), kPlates);
    EXPECT_EQ(loaded->LoadReport.Outcome, Outcome::Clean);
    for (int i = 0; i < kPlates; ++i)
        ASSERT_EQ(loaded->GetEl(i)->Coord.X, root.GetEl(kPlates - 1 - i)->Coord.X) << i;
}

}  // namespace
