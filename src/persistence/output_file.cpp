// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/output_file.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <cerrno>

namespace {

// Pieces are gathered up to this size before they are handed on: a result made of many small
// pieces costs few system calls.
constexpr std::size_t kChunk = 64 * 1024;

// A reason in the program's language, naming the file.
std::string Reason(const char* text, const std::string& target) {
    return QCoreApplication::translate("CoreText", text)
        .arg(QString::fromStdString(target))
        .toStdString();
}

}  // namespace

OutputFile::OutputFile(std::string target) : target_(std::move(target)) {}

OutputFile::~OutputFile() {
    if (file_) file_->cancelWriting();
}

bool OutputFile::Begin(std::string& error) {
    if (!IsStandardOutput()) {
        const QString name = QString::fromStdString(target_);
        const QFileInfo info(name);
        if (info.exists() && !info.isFile()) {
            error = Reason(
                QT_TRANSLATE_NOOP("CoreText", "не удаётся записать файл %1: это не обычный файл"),
                target_);
            return false;
        }
        auto file = std::make_unique<QSaveFile>(name);
        // Unbuffered, so that every failing write is seen here: QSaveFile (Qt 6.4) commits
        // even when the flush of its own buffer inside commit() failed.
        if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            error = Reason(QT_TRANSLATE_NOOP("CoreText", "не удаётся создать файл %1"), target_);
            return false;
        }
        file_ = std::move(file);
    }
    buffer_.reserve(kChunk);
    // The gathering is done here, not by QIODevice.
    return open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool OutputFile::Put(std::string_view text) {
    return writeData(text.data(), static_cast<qint64>(text.size())) >= 0;
}

qint64 OutputFile::writeData(const char* data, qint64 size) {
    if (failed_ || !isOpen() || size < 0) return -1;
    buffer_.append(data, static_cast<std::size_t>(size));
    if (buffer_.size() >= kChunk && !Drain()) return -1;
    return size;
}

bool OutputFile::Drain() {
    if (failed_) return false;
    if (!WriteOut(buffer_.data(), buffer_.size())) failed_ = true;
    buffer_.clear();
    return !failed_;
}

bool OutputFile::WriteOut(const char* data, std::size_t size) {
    if (file_) {
        const auto n = static_cast<qint64>(size);
        return file_->write(data, n) == n;
    }
    while (size > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string OutputFile::WriteError() const {
    return IsStandardOutput()
               ? QCoreApplication::translate("CoreText", "не удаётся записать стандартный вывод")
                     .toStdString()
               : Reason(QT_TRANSLATE_NOOP("CoreText", "не удаётся записать файл %1"), target_);
}

bool OutputFile::Finish(std::string& error) {
    if (isOpen() && Drain()) return true;
    error = WriteError();
    return false;
}

bool OutputFile::Commit(std::string& error) {
    bool ok = Finish(error);
    close();
    if (file_) {
        if (ok) {
            ok = file_->commit();
        } else {
            file_->cancelWriting();
        }
        file_.reset();
    }
    if (!ok) error = WriteError();
    return ok;
}
