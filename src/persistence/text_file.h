#pragma once
// The one scene file of the program and the primitives that write and read it, one value per
// line. Errors are sticky: the first failing primitive sets FlagError and every later one does
// nothing until IoError or OpFile clears it, so a caller looks at the flag once at the end.
//
// Writing is atomic: RewriteFile writes into a temporary file beside the target, and only
// CloseFile without a pending error puts it in the target's place. Until then, and whenever
// the writing is abandoned (OpFile, DiscardFile, a failure), the old file stays as it was.

#include <cstdint>
#include <string>

#include "foundation/records.h"

extern std::string FileName;  // UTF-8 path of the current scene file
extern bool FlagError;        // sticky error flag
extern bool FlagSave;         // true while the scene on screen equals its file (starts true)

// Clears the error state, abandons whatever file is open, and binds the file to FileName;
// an empty name (or one holding a NUL) cannot be bound.
void OpFile();
// Opens the bound file for reading from its first byte.
void ResetFile();
// Starts writing the bound file anew (into a temporary until CloseFile).
void RewriteFile();
// Closes a file open for reading; commits a file open for writing. Does nothing while an
// error is pending. A commit that fails leaves the old file and clears FlagSave: the scene
// on screen is not what the file holds.
void CloseFile();
// True if an error was pending; clears it.
bool IoError();
// Closes whatever file is open whatever the error state; a file opened for writing is
// abandoned and its target not touched. The binding and FlagError stay.
void DiscardFile();

// S is UTF-8 in memory and is written in Windows-1251; characters that code page lacks
// become "?". A text holding CR, LF or Ctrl-Z is refused with FlagError: it would not read
// back as one line. Every line ends with CR LF.
void WriteStr(const std::string& S);
void WriteInt(std::int16_t S);
// A real that is not finite would make a file that cannot be read back: it is refused
// with FlagError.
void WriteReal(HReal S);

// The rest of the line, at most its first 255 bytes, decoded from Windows-1251 to UTF-8.
// A line ends at CR, CR LF or a bare LF; Ctrl-Z ends the file. At the end: empty, no error.
void ReadStr(std::string& S);
// One number after any blanks and empty lines; the rest of its line is skipped. At the end
// of the file: 0, no error. A run that is not one number (or an integer outside 16 bits, or
// a real that is not finite) gives 0 and sets FlagError.
void ReadInt(std::int16_t& S);
void ReadReal(HReal& S);
// Physical end of the file or Ctrl-Z; true when no file is open for reading.
bool FileEnded();

// Since the last ResetFile, a read found the file already ended: a value was missing.
bool ReadPastEnd();
// 1-based line of the file on which the last value read began (or the read failed).
int LastReadLine();
// Reads on to the end of the file; true when nothing but blanks, control bytes and line ends
// were left (an end made of empty lines). Otherwise it stops at the first other byte, whose
// line LastReadLine then gives.
bool RestIsBlank();

// The platform's warning beep; the window installs its own, the default does nothing.
void Beep();
void SetBeepHandler(void (*handler)());

// The 23-character written form of a real, e.g. " 2.00000000000000E+0002".
std::string FormatReal(HReal v);
