// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// lumo-trace's texts in the program's language: its own, found among the translations under
// "LumoTrace" (marked where they are written with QT_TRANSLATE_NOOP), and the core's texts
// under a context of their own.

#include <QCoreApplication>
#include <QString>
#include <string>

inline std::string Tr(const char* context, const char* text) {
    return QCoreApplication::translate(context, text).toStdString();
}

inline QString QTr(const char* text) { return QCoreApplication::translate("LumoTrace", text); }

inline std::string Tr(const char* text) { return Tr("LumoTrace", text); }
