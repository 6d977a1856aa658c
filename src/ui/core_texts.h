#pragma once
// The core's fixed texts that the window shows (the name of a kind or of a glass, a load
// message, a fatal error) in the window's language. The core writes them in Russian and marks
// them for translation in the context "CoreText"; its files and its output keep them as they
// are. A text with no translation (one made of parts, a file name in it) is shown as it is.

#include <QString>
#include <string>

QString CoreText(const std::string& text);
