// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include "foundation/locale_language.h"

ToolLanguage::ToolLanguage() {
    if (LocaleLanguage() == "ru") {
        qtInstalled_ = qt_.load(QStringLiteral("qtbase_ru"),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                       QCoreApplication::installTranslator(&qt_);
        return;
    }
    // Without the translation the texts stay Russian, which is still every message.
    ownInstalled_ = own_.load(QStringLiteral(":/translations/lumo_en.qm")) &&
                    QCoreApplication::installTranslator(&own_);
}

ToolLanguage::~ToolLanguage() {
    if (ownInstalled_) QCoreApplication::removeTranslator(&own_);
    if (qtInstalled_) QCoreApplication::removeTranslator(&qt_);
}
