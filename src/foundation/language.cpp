// SPDX-License-Identifier: GPL-3.0-or-later
#include "foundation/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace {

const QString kRussian = QStringLiteral("ru");
const QString kEnglish = QStringLiteral("en");
// Compiled from resources/translations/lumo_en.ts into the program, so an installed program
// finds it wherever its prefix is.
const QString kEnglishTranslation = QStringLiteral(":/translations/lumo_en.qm");

}  // namespace

QStringList WindowLanguages() { return {kRussian, kEnglish}; }

QString MissingLanguageCode() {
    return QStringLiteral(
               "после --lang нужен код языка (%1)\n"
               "--lang needs a language code (%1)")
        .arg(WindowLanguages().join(QStringLiteral(", ")));
}

QString UnknownLanguage(const QString& code) {
    return QStringLiteral(
               "язык «%1» не поддерживается (есть: %2)\n"
               "language \"%1\" is not supported (available: %2)")
        .arg(code, WindowLanguages().join(QStringLiteral(", ")));
}

WindowLanguage::~WindowLanguage() { Remove(); }

bool WindowLanguage::Install(const QString& code) {
    Remove();
    if (code == kRussian) {
        // Standard buttons and the file dialogs speak Russian whatever the locale.
        qtInstalled_ = qt_.load(QStringLiteral("qtbase_ru"),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                       QCoreApplication::installTranslator(&qt_);
        return true;
    }
    if (code != kEnglish || !own_.load(kEnglishTranslation)) return false;
    ownInstalled_ = QCoreApplication::installTranslator(&own_);
    return ownInstalled_;
}

void WindowLanguage::Remove() {
    if (qtInstalled_) QCoreApplication::removeTranslator(&qt_);
    if (ownInstalled_) QCoreApplication::removeTranslator(&own_);
    qtInstalled_ = ownInstalled_ = false;
}
