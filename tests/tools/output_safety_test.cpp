// SPDX-License-Identifier: GPL-3.0-or-later
// lumo-trace's own outputs: a result that cannot be written whole is told on standard error,
// the exit code is not 0, and every old file (and every input) stays byte for byte as it was.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "persistence/output_file.h"
#include "persistence/ray_file.h"
#include "scene/lens.h"
#include "tool_support.h"
#include "trace/ray_bundle.h"
#include "trace_tool.h"

namespace {

// What stands at an output's name before the run.
struct Target {
    enum Kind { OldFile, Pipe, Folder, LinkToScene, HardLinkToScene, LinkToSub } kind;
    const char* name;
};

struct OutputCase {
    const char* name;
    QStringList args;  // after the scene; "%d" stands for the case's folder
    std::vector<Target> targets;
    std::optional<rlim_t> fileSizeLimit;
    int code;
    const char* message;  // a part of the message on standard error
};

void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

// Every entry of a folder with what it holds: the bytes of a file, the kind of anything else.
std::map<std::string, std::string> Snapshot(const QString& folder) {
    std::map<std::string, std::string> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        QByteArray content;
        if (info.isSymLink()) {
            content = "link to " + info.symLinkTarget().toUtf8();
        } else if (info.isDir()) {
            content = "folder";
        } else if (!info.isFile()) {
            content = "pipe or device";
        } else {
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
            content = f.readAll();
        }
        entries[QDir(folder).relativeFilePath(path).toStdString()] = content.toStdString();
    }
    return entries;
}

class OutputSafetyTest : public ::testing::TestWithParam<OutputCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        TLumoApp root(nullptr);
        root.Insert(std::make_unique<TLens>(&root, PLensBuf{200, -150, 70, 200, 2, 1, 1},
                                            PCoord{300, 150, 0}));
        ASSERT_TRUE(SaveScene(root, Path("scene.lum")));
        ASSERT_TRUE(SaveRayFile(Path("bundle.RAY"), StartRayParm()));
    }

    std::string Path(const char* name) const { return dir_.filePath(name).toStdString(); }

    void Prepare(const Target& t) {
        const QString path = dir_.filePath(t.name);
        const QByteArray native = QFile::encodeName(path);
        switch (t.kind) {
            case Target::OldFile: {
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(QByteArray("the old ") + t.name + "\n");
                break;
            }
            case Target::Pipe:
                ASSERT_EQ(mkfifo(native.constData(), 0600), 0);
                break;
            case Target::Folder:
                ASSERT_TRUE(QDir(dir_.path()).mkdir(t.name));
                break;
            case Target::LinkToScene:
                ASSERT_TRUE(QFile::link(dir_.filePath("scene.lum"), path));
                break;
            case Target::LinkToSub:
                ASSERT_TRUE(QFile::link(dir_.filePath("sub"), path));
                break;
            case Target::HardLinkToScene:
                ASSERT_EQ(link(QFile::encodeName(dir_.filePath("scene.lum")).constData(),
                               native.constData()),
                          0);
                break;
        }
    }

    QTemporaryDir dir_;
};

TEST_P(OutputSafetyTest, ToldAndNothingOldLost) {
    const OutputCase& c = GetParam();
    for (const Target& t : c.targets) ASSERT_NO_FATAL_FAILURE(Prepare(t));
    QStringList args{dir_.filePath("scene.lum")};
    for (QString a : c.args) args << a.replace("%d", dir_.path());
    const auto before = Snapshot(dir_.path());

    const ToolRun r = RunTool(args, {c.fileSizeLimit, {}});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.code, c.code);
    EXPECT_NE(r.Err().find(c.message), std::string::npos) << r.Err();
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(Snapshot(dir_.path()), before);  // no temporary left behind either
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, OutputSafetyTest,
    ::testing::Values(
        OutputCase{"JsonOnAFullDisk",
                   {"--json", "%d/out.json"},
                   {{Target::OldFile, "out.json"}},
                   0,
                   kExitFile,
                   "не удаётся записать файл"},
        // Far beyond one gathered chunk: the limit is met in the middle of the result.
        OutputCase{"LargeJsonOnAFullDisk",
                   {"--count", "4000", "--json", "%d/out.json"},
                   {{Target::OldFile, "out.json"}},
                   100 * 1024,
                   kExitFile,
                   "out.json"},
        OutputCase{"SmallPngOnAFullDisk",
                   {"--png", "%d/out.png"},
                   {{Target::OldFile, "out.png"}},
                   0,
                   kExitFile,
                   "не удаётся записать файл"},
        OutputCase{"PngOnAnAlmostFullDisk",
                   {"--png", "%d/out.png"},
                   {{Target::OldFile, "out.png"}},
                   2048,
                   kExitFile,
                   "out.png"},
        OutputCase{"SvgOnAnAlmostFullDisk",
                   {"--svg", "%d/out.svg"},
                   {{Target::OldFile, "out.svg"}},
                   1000,
                   kExitFile,
                   "out.svg"},
        // The JSON would fit; the picture does not, and neither is put in place.
        OutputCase{"EveryOutputOrNone",
                   {"--json", "%d/out.json", "--png", "%d/out.png"},
                   {{Target::OldFile, "out.json"}, {Target::OldFile, "out.png"}},
                   4000,
                   kExitFile,
                   "out.png"},
        OutputCase{"PngOntoAPipe",
                   {"--png", "%d/pipe"},
                   {{Target::Pipe, "pipe"}},
                   {},
                   kExitFile,
                   "это не обычный файл"},
        OutputCase{"JsonOntoAPipeAfterAGoodPng",
                   {"--png", "%d/out.png", "--json", "%d/pipe"},
                   {{Target::OldFile, "out.png"}, {Target::Pipe, "pipe"}},
                   {},
                   kExitFile,
                   "это не обычный файл"},
        OutputCase{"SvgOntoAFolder",
                   {"--svg", "%d/sub"},
                   {{Target::Folder, "sub"}},
                   {},
                   kExitFile,
                   "это не обычный файл"},
        OutputCase{"JsonOverTheScene",
                   {"--json", "%d/scene.lum"},
                   {},
                   {},
                   kExitUsage,
                   "--json называет тот же файл, что и схема"},
        OutputCase{"PngOverTheRayFile",
                   {"--rays", "%d/bundle.RAY", "--png", "%d/./bundle.RAY"},
                   {},
                   {},
                   kExitUsage,
                   "--png называет тот же файл, что и --rays"},
        OutputCase{"JsonAndPngOneNewFile",
                   {"--json", "%d/out", "--png", "%d/sub/../out"},
                   {{Target::Folder, "sub"}},
                   {},
                   kExitUsage,
                   "--png называет тот же файл, что и --json"},
        // Neither made yet, one named through a link to the other's folder.
        OutputCase{"JsonAndSvgOneNewFileThroughALinkedFolder",
                   {"--json", "%d/sub/out", "--svg", "%d/linked/out"},
                   {{Target::Folder, "sub"}, {Target::LinkToSub, "linked"}},
                   {},
                   kExitUsage,
                   "--svg называет тот же файл, что и --json"},
        OutputCase{"PngAndSvgOneOldFile",
                   {"--png", "%d/out", "--svg", "%d/./out"},
                   {{Target::OldFile, "out"}},
                   {},
                   kExitUsage,
                   "--svg называет тот же файл, что и --png"},
        OutputCase{"SvgThroughALinkToTheScene",
                   {"--svg", "%d/link"},
                   {{Target::LinkToScene, "link"}},
                   {},
                   kExitUsage,
                   "--svg называет"},
        OutputCase{"JsonOntoAHardLinkOfTheScene",
                   {"--json", "%d/hard"},
                   {{Target::HardLinkToScene, "hard"}},
                   {},
                   kExitUsage,
                   "--json называет"}),
    [](const auto& info) { return std::string(info.param.name); });

struct StdoutCase {
    const char* name;
    QStringList args;  // after the scene, or the whole command line for the help
    bool withScene;
};

void PrintTo(const StdoutCase& c, std::ostream* os) { *os << c.name; }

class FullStandardOutputTest : public ::testing::TestWithParam<StdoutCase> {};

// The standard output is a file of the test's own on a "full disk" where one byte fits, and
// every output is longer (a limit of none is one ThreadSanitizer's runtime does not start under).
TEST_P(FullStandardOutputTest, IsToldAndFails) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList args;
    if (GetParam().withScene) {
        TLumoApp root(nullptr);
        ASSERT_TRUE(SaveScene(root, dir.filePath("scene.lum").toStdString()));
        args << dir.filePath("scene.lum");
    }
    args << GetParam().args;
    const QString out = dir.filePath("out");
    const ToolRun r = RunTool(args, {1, out});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.code, kExitFile);
    EXPECT_NE(r.Err().find("не удаётся записать стандартный вывод"), std::string::npos) << r.Err();
    EXPECT_LE(QFileInfo(out).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Outputs, FullStandardOutputTest,
                         ::testing::Values(StdoutCase{"Help", {"--help"}, false},
                                           StdoutCase{"Version", {"--version"}, false},
                                           StdoutCase{"Stats", {"--stats"}, true},
                                           StdoutCase{"Json", {}, true},
                                           StdoutCase{"JsonNamedWithADash", {"--json", "-"}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the output in process ----

TEST(OutputFileTest, PiecesArriveWholeAndInOrder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("out.txt").toStdString();
    OutputFile out(path);
    std::string error;
    ASSERT_TRUE(out.Begin(error)) << error;
    std::string expected;
    for (int i = 0; i < 100000; ++i) {
        const std::string piece = std::to_string(i) + (i % 7 == 0 ? "\n" : ",");
        ASSERT_TRUE(out.Put(piece));
        expected += piece;
    }
    // Also through QIODevice, as the picture writers use it.
    ASSERT_EQ(out.write("end", 3), 3);
    expected += "end";
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("out.txt")));  // nothing in place before Commit
    ASSERT_TRUE(out.Commit(error)) << error;
    QFile f(dir.filePath("out.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(), expected);
}

TEST(OutputFileTest, AbandonedWithoutCommitLeavesTheOldFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("out.txt");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    {
        OutputFile out(path.toStdString());
        std::string error;
        ASSERT_TRUE(out.Begin(error));
        ASSERT_TRUE(out.Put(std::string(200000, 'x')));
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

}  // namespace
