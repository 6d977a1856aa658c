// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/core_texts.h"

#include <QCoreApplication>

QString CoreText(const std::string& text) {
    return QCoreApplication::translate("CoreText", text.c_str());
}
