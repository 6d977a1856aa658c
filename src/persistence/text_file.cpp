#include "persistence/text_file.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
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
const char* const kCodePage = "windows-1251";

// The file being read, through a buffer of its own so that the end, a Ctrl-Z and a read
// failure can be told apart before a byte is taken.
class Reader {
public:
    explicit Reader(const QString& path) : file_(path) {}

    // Only a regular file: a folder cannot be read, and a pipe or a device could wait for ever.
    bool Open() {
        if (!QFileInfo(file_.fileName()).isFile()) return false;
        return file_.open(QIODevice::ReadOnly);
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
        buf_.resize(64 * 1024);
        const qint64 n = file_.read(buf_.data(), static_cast<qint64>(buf_.size()));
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

    QFile file_;
    std::vector<char> buf_;
    std::size_t pos_ = 0;
    bool failed_ = false;
    bool atEnd_ = false;
    int prev_ = kEnd;
    int line_ = 1;
};

struct FileState {
    bool bound = false;
    QString path;
    std::unique_ptr<Reader> reader;
    std::unique_ptr<QSaveFile> writer;
    bool readPastEnd = false;
    int lastReadLine = 0;
};

FileState& State() {
    static FileState state;
    return state;
}

void (*beepHandler)() = nullptr;

void Fail() { FlagError = true; }

// Up to and past the next line end: CR, CR LF or a bare LF. A Ctrl-Z is not passed.
void SkipLineEnd(Reader& r) {
    for (;;) {
        const int c = r.Peek();
        if (c == kEnd || c == kCtrlZ) return;
        r.Get();
        if (c == kCR) {
            if (r.Peek() == kLF) r.Get();
            return;
        }
        if (c == kLF) return;
    }
}

// Skips blanks and control bytes across lines, then takes the run of bytes above 32.
// False when a read failed.
bool ReadRun(Reader& r, std::string& run) {
    int c = r.Peek();
    while (c != kEnd && c != kCtrlZ && c <= ' ') {
        r.Get();
        c = r.Peek();
    }
    State().lastReadLine = r.Line();
    while (c != kEnd && c > ' ') {
        run.push_back(static_cast<char>(r.Get()));
        c = r.Peek();
    }
    return !r.Failed();
}

// Reads one number run and hands it to parse; the shared part of ReadInt and ReadReal.
template <class T, class Parse>
void ReadNumber(T& S, Parse parse) {
    if (FlagError) return;
    Reader* r = State().reader.get();
    if (!r) return Fail();
    std::string run;
    if (!ReadRun(*r, run)) return Fail();
    if (run.empty()) {
        State().readPastEnd = true;
        S = 0;
        return;
    }
    T value = 0;
    if (!parse(run, value)) {
        S = 0;
        return Fail();
    }
    SkipLineEnd(*r);
    if (r->Failed()) return Fail();
    S = value;
}

void WriteBytes(const QByteArray& bytes) {
    if (FlagError) return;
    QSaveFile* w = State().writer.get();
    if (!w) return Fail();
    QByteArray line = bytes;
    line.append("\r\n");
    if (w->write(line) != line.size()) Fail();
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

void CloseAll() {
    FileState& s = State();
    s.reader.reset();
    if (s.writer) {
        s.writer->cancelWriting();
        s.writer.reset();  // an uncommitted QSaveFile removes its temporary
    }
}

}  // namespace

void OpFile() {
    IoError();
    CloseAll();
    FileState& s = State();
    s.bound = !FileName.empty() && FileName.find('\0') == std::string::npos;
    s.path = s.bound ? QString::fromStdString(FileName) : QString();
    if (!s.bound) Fail();
}

void ResetFile() {
    if (FlagError) return;
    FileState& s = State();
    CloseAll();
    if (!s.bound) return Fail();
    s.readPastEnd = false;
    s.lastReadLine = 0;
    auto reader = std::make_unique<Reader>(s.path);
    if (!reader->Open()) return Fail();
    s.reader = std::move(reader);
}

void RewriteFile() {
    if (FlagError) return;
    FileState& s = State();
    CloseAll();
    if (!s.bound) return Fail();
    // A device or a pipe would be replaced by the temporary renamed over it.
    const QFileInfo target(s.path);
    if (target.exists() && !target.isFile()) return Fail();
    auto writer = std::make_unique<QSaveFile>(s.path);
    // Unbuffered, so that a write that fails (a full disk) is seen by the primitive that made
    // it; QSaveFile (Qt 6.4) would commit even when the flush inside commit() failed.
    if (!writer->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return Fail();
    s.writer = std::move(writer);
}

void CloseFile() {
    if (FlagError) return;
    FileState& s = State();
    s.reader.reset();
    if (s.writer) {
        const bool ok = s.writer->commit();
        s.writer.reset();
        if (!ok) {
            FlagSave = false;
            Fail();
        }
    }
}

bool IoError() {
    const bool pending = FlagError;
    FlagError = false;
    return pending;
}

void DiscardFile() { CloseAll(); }

void WriteStr(const std::string& S) {
    if (FlagError) return;
    QByteArray bytes;
    if (!EncodeLine(S, bytes)) return Fail();
    WriteBytes(bytes);
}

void WriteInt(std::int16_t S) { WriteBytes(QByteArray::fromStdString(std::to_string(S))); }

void WriteReal(HReal S) {
    if (FlagError) return;
    if (!std::isfinite(S)) return Fail();
    WriteBytes(QByteArray::fromStdString(FormatReal(S)));
}

void ReadStr(std::string& S) {
    if (FlagError) return;
    Reader* r = State().reader.get();
    if (!r) return Fail();
    if (FileEnded()) {
        if (FlagError) return;
        State().readPastEnd = true;
        State().lastReadLine = r->Line();
        S.clear();
        return;
    }
    State().lastReadLine = r->Line();
    QByteArray raw;
    for (int c = r->Peek(); c != kEnd && c != kCR && c != kLF && c != kCtrlZ; c = r->Peek()) {
        r->Get();
        if (static_cast<std::size_t>(raw.size()) < kMaxText) raw.append(static_cast<char>(c));
    }
    SkipLineEnd(*r);
    if (r->Failed()) return Fail();
    QStringDecoder decoder(kCodePage);
    const QString text = decoder.decode(raw);
    S = text.toStdString();
}

void ReadInt(std::int16_t& S) {
    ReadNumber(S, [](const std::string& run, std::int16_t& v) {
        long long wide = 0;
        if (!ParseInteger(run, wide) || wide < std::numeric_limits<std::int16_t>::min() ||
            wide > std::numeric_limits<std::int16_t>::max())
            return false;
        v = static_cast<std::int16_t>(wide);
        return true;
    });
}

void ReadReal(HReal& S) {
    ReadNumber(S, [](const std::string& run, HReal& v) { return ParseReal(run, v); });
}

bool FileEnded() {
    Reader* r = State().reader.get();
    if (!r) return true;
    const int c = r->Peek();
    if (r->Failed()) Fail();
    return c == kEnd || c == kCtrlZ;
}

bool ReadPastEnd() { return State().readPastEnd; }

int LastReadLine() { return State().lastReadLine; }

bool RestIsBlank() {
    Reader* r = State().reader.get();
    if (!r) return true;
    for (int c = r->Peek(); c != kEnd && c != kCtrlZ; c = r->Peek()) {
        if (c > ' ') {
            State().lastReadLine = r->Line();
            return false;
        }
        r->Get();
    }
    if (r->Failed()) {
        Fail();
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
