// SPDX-License-Identifier: GPL-3.0-or-later
// The committed fuzz corpus, run through the checks the fuzzers hold the readers to, in the
// ordinary build and under the sanitizers: every input the fuzzers kept stays handled soundly.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <string>

#include "file_fixture.h"
#include "fuzz_checks.h"

namespace {

QByteArray Bytes(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

QStringList CorpusFiles(const char* target) {
    QDir dir(QStringLiteral(LUMO_FUZZ_CORPUS) + "/" + target);
    QStringList files;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) files << dir.filePath(name);
    return files;
}

const std::uint8_t* Data(const QByteArray& b) {
    return reinterpret_cast<const std::uint8_t*>(b.constData());
}

class FuzzCorpusTest : public FileTest {};

TEST_F(FuzzCorpusTest, EverySceneInputIsHandledSoundly) {
    const QStringList files = CorpusFiles("scene");
    ASSERT_FALSE(files.isEmpty());
    for (const QString& path : files) {
        const QByteArray b = Bytes(path);
        EXPECT_EQ(fuzz_checks::CheckSceneFile(Data(b), static_cast<std::size_t>(b.size())), "")
            << path.toStdString();
    }
}

TEST_F(FuzzCorpusTest, EveryRayInputIsHandledSoundlyAlsoThroughAFile) {
    const QStringList files = CorpusFiles("ray");
    ASSERT_FALSE(files.isEmpty());
    for (const QString& path : files) {
        const QByteArray b = Bytes(path);
        EXPECT_EQ(fuzz_checks::CheckRayRecord(Data(b), static_cast<std::size_t>(b.size()), Dir()),
                  "")
            << path.toStdString();
    }
}

}  // namespace
