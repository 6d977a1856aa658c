// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixed texts of the core and of the picture writer that the window shows (the name of a
// kind or of a glass, a load message, a fatal error, why a picture was not written) in the
// window's language. They are written in Russian and marked for translation in the context
// "CoreText", which lumo-trace's messages use too; files keep them as they are. A text with no
// translation (one made of parts, a file name in it) is shown as it is.

#include <QString>
#include <string>

QString CoreText(const std::string& text);
