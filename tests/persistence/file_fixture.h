// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A private folder for the file tests, and whole-file reads and writes by bytes.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "persistence/text_file.h"

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytesTo(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Names in the folder, so that a test can see no temporary was left behind.
inline int EntryCount(const std::string& dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        OpFile();  // leaves no file of an earlier test open
        IoError();
        FlagSave = true;
    }
    void TearDown() override {
        DiscardFile();
        IoError();
        FileName.clear();
    }

    std::string Dir() const { return dir_.path().toStdString(); }
    std::string Path(const std::string& name) const { return Dir() + "/" + name; }

    // Binds the scene file to `name` in the folder, holding `bytes`, and opens it for reading.
    void OpenForReading(const std::string& bytes, const std::string& name = "in.lum") {
        WriteBytesTo(Path(name), bytes);
        FileName = Path(name);
        OpFile();
        ResetFile();
        ASSERT_FALSE(FlagError);
    }

private:
    QTemporaryDir dir_;
};

// A limit on the file size makes the disk "full" for this process: a real failing write.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit lim = saved_;
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};
