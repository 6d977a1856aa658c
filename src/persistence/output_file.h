// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where lumo-trace or the window writes one of its results: a file, replaced only when the
// whole result has been written, or standard output ("-"). The result is written into it piece
// by piece as it is produced (Put, or any writer that takes a QIODevice), so memory stays
// bounded. A write that fails or comes up short is remembered: every later write fails too,
// and Commit fails and leaves an old file byte for byte as it was.

#include <QIODevice>
#include <memory>
#include <string>
#include <string_view>

class QSaveFile;

class OutputFile : public QIODevice {
public:
    explicit OutputFile(std::string target);
    ~OutputFile() override;  // not committed: abandoned, the temporary removed

    // Starts the result. A target that exists and is not a regular file (a device, a pipe, a
    // folder) is refused: renaming over it would replace it. False with `error` set.
    bool Begin(std::string& error);
    bool Put(std::string_view text);
    // Hands on everything written so far; a file is not yet in the target's place. False with
    // `error` set when anything written failed.
    bool Finish(std::string& error);
    // Finishes; a file then takes the target's place. False with `error` set.
    bool Commit(std::string& error);

    bool Failed() const { return failed_; }
    const std::string& Target() const { return target_; }
    bool IsStandardOutput() const { return target_ == "-"; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool Drain();
    bool WriteOut(const char* data, std::size_t size);
    std::string WriteError() const;

    std::string target_;
    std::unique_ptr<QSaveFile> file_;
    std::string buffer_;
    bool failed_ = false;
};
