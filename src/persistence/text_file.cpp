// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/text_file.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "persistence/number_text.h"

std::string FileName;
bool FlagError = false;
bool FlagSave = true;

namespace {

constexpr int kCR = 13;
constexpr int kLF = 10;
constexpr int kCtrlZ = 26;
constexpr int kEnd = -1;
constexpr std::size_t kMaxText = 255;
// No number needs a longer run: the file writes 23 characters, and a run of digits past this
// is no value an extended real holds, only a file that is not what it claims. Stopping here
// keeps the memory of a read bounded whatever the line holds.
constexpr std::size_t kMaxNumber = 4096;
constexpr qint64 kChunk = 64 * 1024;  // bytes read at a time
const char* const kCodePage = "windows-1251";

// The file being read, through a buffer of its own so that the end, a Ctrl-Z and a read
// failure can be told apart before a byte is taken. It reads a file of its own (a path) or a
// device of the caller's.
class Reader {
public:
    explicit Reader(const QString& path)
        : owned_(std::make_unique<QFile>(path)), dev_(owned_.get()) {}
    explicit Reader(QIODevice& device) : dev_(&device) {}
    ~Reader() {
        if (!owned_ && dev_->isOpen()) dev_->close();
    }

    // Of a path only a regular file: a folder cannot be read, and a pipe or a device could
    // wait for ever.
    bool Open() {
        if (owned_ && !QFileInfo(owned_->fileName()).isFile()) return false;
        if (dev_->isOpen()) dev_->close();
        return dev_->open(QIODevice::ReadOnly);
    }

    // The next byte (0..255) or kEnd; kEnd also after a read failure.
    int Peek() {
        if (pos_ == buf_.size() && !Fill()) return kEnd;
        return static_cast<unsigned char>(buf_[pos_]);
    }

    int Get() {
        const int c = Peek();
        if (c == kEnd) return c;
        ++pos_;
        if (c == kCR || (c == kLF && prev_ != kCR)) ++line_;
        prev_ = c;
        return c;
    }

    bool Failed() const { return failed_; }
    int Line() const { return line_; }

private:
    bool Fill() {
        if (failed_ || atEnd_) return false;
        // No more than is left: a scene file is small, and a buffer of the full size would be
        // allocated and cleared for every file read.
        buf_.resize(
            static_cast<std::size_t>(std::clamp<qint64>(dev_->bytesAvailable(), 1, kChunk)));
        const qint64 n = dev_->read(buf_.data(), static_cast<qint64>(buf_.size()));
        pos_ = 0;
        if (n < 0) {
            failed_ = true;
            buf_.clear();
            return false;
        }
        buf_.resize(static_cast<std::size_t>(n));
        if (n == 0) atEnd_ = true;
        return n > 0;
    }

    std::unique_ptr<QFile> owned_;
    QIODevice* dev_;
    std::vector<char> buf_;
    std::size_t pos_ = 0;
    bool failed_ = false;
    bool atEnd_ = false;
    int prev_ = kEnd;
    int line_ = 1;
};

// The file being written: a QSaveFile of its own (a path) or a device of the caller's.
class Writer {
public:
    explicit Writer(const QString& path)
        : save_(std::make_unique<QSaveFile>(path)), dev_(save_.get()) {}
    explicit Writer(QIODevice& device) : dev_(&device) {}
    ~Writer() {
        if (save_) {
            save_->cancelWriting();  // an uncommitted QSaveFile removes its temporary
        } else if (dev_->isOpen()) {
            dev_->close();
        }
    }

    bool Open() {
        if (save_) {
            // A device or a pipe would be replaced by the temporary renamed over it.
            const QFileInfo target(save_->fileName());
            if (target.exists() && !target.isFile()) return false;
            // Unbuffered, so that a write that fails (a full disk) is seen by the primitive
            // that made it; QSaveFile (Qt 6.4) would commit even when the flush inside
            // commit() failed.
            return save_->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        }
        if (dev_->isOpen()) dev_->close();
        return dev_->open(QIODevice::WriteOnly | QIODevice::Truncate);
    }

    bool Write(const QByteArray& bytes) { return dev_->write(bytes) == bytes.size(); }

    bool Commit() {
        if (save_) return save_->commit();
        dev_->close();
        return true;
    }

private:
    std::unique_ptr<QSaveFile> save_;
    QIODevice* dev_;
};

void (*beepHandler)() = nullptr;

// Up to and past the next line end: CR, CR LF or a bare LF. A Ctrl-Z is not passed. False
// when the line ran into the physical end of the file instead: its last line is cut short.
bool SkipLineEnd(Reader& r) {
    for (;;) {
        const int c = r.Peek();
        if (c == kEnd) return r.Failed();
        if (c == kCtrlZ) return true;
        r.Get();
        if (c == kCR) {
            if (r.Peek() == kLF) r.Get();
            return true;
        }
        if (c == kLF) return true;
    }
}

// One byte per character, as the code page has it. The converter would put a Ctrl-Z for a
// character it lacks, which would end the file there when it is read: such a character
// becomes "?". A line end or a Ctrl-Z inside the text cannot be written as one line.
bool EncodeLine(const std::string& S, QByteArray& out) {
    QStringEncoder encoder(kCodePage);
    for (const char32_t c : QString::fromStdString(S).toUcs4()) {
        if (c == kCR || c == kLF || c == kCtrlZ) return false;
        const QByteArray b = encoder.encode(QString::fromUcs4(&c, 1));
        out += b.size() == 1 && b[0] != kCtrlZ ? b : QByteArray("?");
    }
    return true;
}

}  // namespace

class TextFile::Impl {
public:
    // The scene file follows FileName; a device file keeps its device.
    QIODevice* device = nullptr;
    bool bound = false;
    QString path;
    std::unique_ptr<Reader> reader;
    std::unique_ptr<Writer> writer;
    bool readPastEnd = false;
    int lastReadLine = 0;
    int cutLine = 0;       // the line of a value that ran into the end of the file, or 0
    int overlongLine = 0;  // the line of a number run longer than any number, or 0

    // After a value that began on lastReadLine: its line had no end.
    void LineEnded(bool ended) {
        if (!ended) cutLine = lastReadLine;
    }

    void CloseAll() {
        reader.reset();
        writer.reset();
    }

    // Skips blanks and control bytes across lines, then takes the run of bytes above 32.
    // False when a read failed.
    bool ReadRun(Reader& r, std::string& run) {
        int c = r.Peek();
        while (c != kEnd && c != kCtrlZ && c <= ' ') {
            r.Get();
            c = r.Peek();
        }
        lastReadLine = r.Line();
        while (c != kEnd && c > ' ') {
            // Longer than any number: the run is no number, and taken no further.
            if (run.size() == kMaxNumber) {
                run = "?";
                overlongLine = lastReadLine;
                break;
            }
            run.push_back(static_cast<char>(r.Get()));
            c = r.Peek();
        }
        return !r.Failed();
    }
};

namespace {

// Reads one number run and hands it to parse; the shared part of ReadInt and ReadReal.
template <class T, class Parse>
void ReadNumber(bool& error, TextFile::Impl& s, T& S, Parse parse) {
    if (error) return;
    Reader* r = s.reader.get();
    if (!r) {
        error = true;
        return;
    }
    std::string run;
    if (!s.ReadRun(*r, run)) {
        error = true;
        return;
    }
    if (run.empty()) {
        s.readPastEnd = true;
        S = 0;
        return;
    }
    T value = 0;
    if (!parse(run, value)) {
        S = 0;
        error = true;
        return;
    }
    s.LineEnded(SkipLineEnd(*r));
    if (r->Failed()) {
        error = true;
        return;
    }
    S = value;
}

}  // namespace

TextFile& TextFile::SceneFile() {
    static TextFile scene;
    return scene;
}

TextFile::TextFile() : error_(FlagError), impl_(std::make_unique<Impl>()) {}

TextFile::TextFile(QIODevice& device)
    : ownError_(false), error_(ownError_), impl_(std::make_unique<Impl>()) {
    impl_->device = &device;
}

TextFile::~TextFile() = default;

void TextFile::Bind() {
    TakeError();
    impl_->CloseAll();
    Impl& s = *impl_;
    if (s.device) {
        s.bound = true;
        return;
    }
    s.bound = !FileName.empty() && FileName.find('\0') == std::string::npos;
    s.path = s.bound ? QString::fromStdString(FileName) : QString();
    if (!s.bound) error_ = true;
}

void TextFile::Reset() {
    if (error_) return;
    Impl& s = *impl_;
    s.CloseAll();
    if (!s.bound) {
        error_ = true;
        return;
    }
    s.readPastEnd = false;
    s.lastReadLine = 0;
    s.cutLine = 0;
    s.overlongLine = 0;
    auto reader = s.device ? std::make_unique<Reader>(*s.device) : std::make_unique<Reader>(s.path);
    if (!reader->Open()) {
        error_ = true;
        return;
    }
    s.reader = std::move(reader);
}

void TextFile::Rewrite() {
    if (error_) return;
    Impl& s = *impl_;
    s.CloseAll();
    if (!s.bound) {
        error_ = true;
        return;
    }
    auto writer = s.device ? std::make_unique<Writer>(*s.device) : std::make_unique<Writer>(s.path);
    if (!writer->Open()) {
        error_ = true;
        return;
    }
    s.writer = std::move(writer);
}

void TextFile::Close() {
    if (error_) return;
    Impl& s = *impl_;
    s.reader.reset();
    if (s.writer) {
        const bool ok = s.writer->Commit();
        s.writer.reset();
        if (!ok) {
            FlagSave = false;
            error_ = true;
        }
    }
}

bool TextFile::TakeError() {
    const bool pending = error_;
    error_ = false;
    return pending;
}

void TextFile::Discard() { impl_->CloseAll(); }

namespace {

void WriteLine(bool& error, Writer* w, QByteArray line) {
    if (error) return;
    if (!w) {
        error = true;
        return;
    }
    line.append("\r\n");
    if (!w->Write(line)) error = true;
}

}  // namespace

void TextFile::WriteStr(const std::string& S) {
    if (error_) return;
    QByteArray bytes;
    if (!EncodeLine(S, bytes)) {
        error_ = true;
        return;
    }
    WriteLine(error_, impl_->writer.get(), bytes);
}

void TextFile::WriteInt(std::int16_t S) {
    WriteLine(error_, impl_->writer.get(), QByteArray::fromStdString(std::to_string(S)));
}

void TextFile::WriteReal(HReal S) {
    if (error_) return;
    if (!std::isfinite(S)) {
        error_ = true;
        return;
    }
    WriteLine(error_, impl_->writer.get(), QByteArray::fromStdString(FormatReal(S)));
}

void TextFile::ReadStr(std::string& S) {
    if (error_) return;
    Impl& s = *impl_;
    Reader* r = s.reader.get();
    if (!r) {
        error_ = true;
        return;
    }
    if (Ended()) {
        if (error_) return;
        s.readPastEnd = true;
        s.lastReadLine = r->Line();
        S.clear();
        return;
    }
    s.lastReadLine = r->Line();
    QByteArray raw;
    for (int c = r->Peek(); c != kEnd && c != kCR && c != kLF && c != kCtrlZ; c = r->Peek()) {
        r->Get();
        if (static_cast<std::size_t>(raw.size()) < kMaxText) raw.append(static_cast<char>(c));
    }
    s.LineEnded(SkipLineEnd(*r));
    if (r->Failed()) {
        error_ = true;
        return;
    }
    QStringDecoder decoder(kCodePage);
    const QString text = decoder.decode(raw);
    S = text.toStdString();
}

void TextFile::ReadInt(std::int16_t& S) {
    ReadNumber(error_, *impl_, S, [](const std::string& run, std::int16_t& v) {
        long long wide = 0;
        if (!ParseInteger(run, wide) || wide < std::numeric_limits<std::int16_t>::min() ||
            wide > std::numeric_limits<std::int16_t>::max())
            return false;
        v = static_cast<std::int16_t>(wide);
        return true;
    });
}

void TextFile::ReadReal(HReal& S) {
    ReadNumber(error_, *impl_, S,
               [](const std::string& run, HReal& v) { return ParseReal(run, v); });
}

bool TextFile::Ended() {
    Reader* r = impl_->reader.get();
    if (!r) return true;
    const int c = r->Peek();
    if (r->Failed()) error_ = true;
    return c == kEnd || c == kCtrlZ;
}

bool TextFile::ReadPastEnd() const { return impl_->readPastEnd; }

int TextFile::LastReadLine() const { return impl_->lastReadLine; }

int TextFile::CutLine() const { return impl_->cutLine; }

int TextFile::OverlongLine() const { return impl_->overlongLine; }

bool TextFile::RestIsBlank() {
    Reader* r = impl_->reader.get();
    if (!r) return true;
    for (int c = r->Peek(); c != kEnd && c != kCtrlZ; c = r->Peek()) {
        if (c > ' ') {
            impl_->lastReadLine = r->Line();
            return false;
        }
        r->Get();
    }
    if (r->Failed()) {
        error_ = true;
        return false;
    }
    return true;
}

void Beep() {
    if (beepHandler) beepHandler();
}

void SetBeepHandler(void (*handler)()) { beepHandler = handler; }

std::string FormatReal(HReal v) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "+INF";
    std::string out(1, v < 0 ? '-' : ' ');
    if (v == 0) return out + "0.00000000000000E+0000";

    // 18 significant digits, correctly rounded: about what the extended real holds, so that
    // a decimal typed with up to 18 digits comes back as typed (9.999999999999995 is stored
    // a hair below, and still rounds up). Then 15 digits, halves up, the carry running left.
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 17);
    const std::string sci(buf, res.ptr);  // d.ddddddddddddddddde±x
    std::string digits = sci.substr(0, 1) + sci.substr(2, 17);
    int exponent = std::stoi(sci.substr(sci.find('e') + 1));

    std::string kept = digits.substr(0, 15);
    if (digits[15] >= '5') {
        int i = 14;
        for (; i >= 0 && kept[static_cast<std::size_t>(i)] == '9'; --i)
            kept[static_cast<std::size_t>(i)] = '0';
        if (i >= 0) {
            ++kept[static_cast<std::size_t>(i)];
        } else {
            kept = "1" + kept.substr(0, 14);
            ++exponent;
        }
    }

    out += kept[0];
    out += '.';
    out += kept.substr(1);
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    const std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
    out += std::string(4 - e.size(), '0') + e;
    return out;
}
