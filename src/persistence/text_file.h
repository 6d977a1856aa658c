// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text files of one value per line, and the one scene file of the program with the primitives
// that write and read it. Errors are sticky: the first failing primitive sets the error flag
// and every later one does nothing until IoError or OpFile clears it, so a caller looks at the
// flag once at the end.
//
// A TextFile works on a path (the scene file, bound to FileName) or on any device the caller
// owns (a QBuffer in memory). The scene classes read and write the file they are handed, so
// memory is written and read with the very code that writes and reads the disk; the free
// primitives work on the scene file.
//
// Writing a path is atomic: RewriteFile writes into a temporary file beside the target, and
// only CloseFile without a pending error puts it in the target's place. Until then, and
// whenever the writing is abandoned (OpFile, DiscardFile, a failure), the old file stays.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/records.h"

class QIODevice;

extern std::string FileName;  // UTF-8 path of the current scene file
extern bool FlagError;        // sticky error flag of the scene file
extern bool FlagSave;         // true while the scene on screen equals its file (starts true)

class TextFile {
public:
    // The one scene file: OpFile binds it to FileName, and its error flag is FlagError.
    static TextFile& SceneFile();
    // A file on `device`, which must outlive it; OpFile binds it to that device again. It
    // opens and closes the device itself, and has an error flag of its own.
    explicit TextFile(QIODevice& device);
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    bool& Error() { return error_; }

    // Clears the error state, abandons whatever is open, and binds the file to its target; an
    // empty name (or one holding a NUL) cannot be bound.
    void Bind();
    // Opens the bound file for reading from its first byte.
    void Reset();
    // Starts writing the bound file anew (a path: into a temporary until Close).
    void Rewrite();
    // Closes a file open for reading; commits a file open for writing. Does nothing while an
    // error is pending. A commit that fails leaves the old file and clears FlagSave: the
    // scene on screen is not what the file holds.
    void Close();
    // True if an error was pending; clears it.
    bool TakeError();
    // Closes whatever is open whatever the error state; a path opened for writing is
    // abandoned and its target not touched. The binding and the error flag stay.
    void Discard();

    // S is UTF-8 in memory and is written in Windows-1251; characters that code page lacks
    // become "?". A text holding CR, LF or Ctrl-Z is refused with the error flag: it would not
    // read back as one line. Every line ends with CR LF.
    void WriteStr(const std::string& S);
    void WriteInt(std::int16_t S);
    // A real that is not finite would make a file that cannot be read back: it is refused
    // with the error flag.
    void WriteReal(HReal S);

    // The rest of the line, at most its first 255 bytes, decoded from Windows-1251 to UTF-8.
    // A line ends at CR, CR LF or a bare LF; Ctrl-Z ends the file. At the end: empty, no error.
    void ReadStr(std::string& S);
    // One number after any blanks and empty lines; the rest of its line is skipped. At the end
    // of the file: 0, no error. A run that is not one number (or an integer outside 16 bits,
    // or a real that is not finite) gives 0 and sets the error flag.
    void ReadInt(std::int16_t& S);
    void ReadReal(HReal& S);
    // Physical end of the file or Ctrl-Z; true when no file is open for reading.
    bool Ended();

    // Since the last Reset, a read found the file already ended: a value was missing.
    bool ReadPastEnd() const;
    // 1-based line of the file on which the last value read began (or the read failed).
    int LastReadLine() const;
    // Since the last Reset, a value was read from a last line that the physical end of the
    // file cut before its line end (a file cut short, whose last value may be cut too): the
    // 1-based line of that value; 0 when none was. A Ctrl-Z ends a line as a line end does.
    int CutLine() const;
    // Since the last Reset, a number was asked for where a run of more bytes stood than any
    // number has (no scene file holds such a line): its 1-based line; 0 when none was.
    int OverlongLine() const;
    // Reads on to the end of the file; true when nothing but blanks, control bytes and line
    // ends were left (an end made of empty lines). Otherwise it stops at the first other byte,
    // whose line LastReadLine then gives.
    bool RestIsBlank();

    class Impl;  // the state behind one file

private:
    TextFile();
    bool ownError_ = false;
    bool& error_;
    std::unique_ptr<Impl> impl_;
};

// The scene file's free primitives: each is the member of the same meaning on the scene file.
inline void OpFile() { TextFile::SceneFile().Bind(); }
inline void ResetFile() { TextFile::SceneFile().Reset(); }
inline void RewriteFile() { TextFile::SceneFile().Rewrite(); }
inline void CloseFile() { TextFile::SceneFile().Close(); }
inline bool IoError() { return TextFile::SceneFile().TakeError(); }
inline void DiscardFile() { TextFile::SceneFile().Discard(); }
inline void WriteStr(const std::string& S) { TextFile::SceneFile().WriteStr(S); }
inline void WriteInt(std::int16_t S) { TextFile::SceneFile().WriteInt(S); }
inline void WriteReal(HReal S) { TextFile::SceneFile().WriteReal(S); }
inline void ReadStr(std::string& S) { TextFile::SceneFile().ReadStr(S); }
inline void ReadInt(std::int16_t& S) { TextFile::SceneFile().ReadInt(S); }
inline void ReadReal(HReal& S) { TextFile::SceneFile().ReadReal(S); }
inline bool FileEnded() { return TextFile::SceneFile().Ended(); }

// The platform's warning beep; the window installs its own, the default does nothing.
void Beep();
void SetBeepHandler(void (*handler)());

// The 23-character written form of a real, e.g. " 2.00000000000000E+0002".
std::string FormatReal(HReal v);
