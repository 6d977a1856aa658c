// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's own texts, from whichever of its parts shows them: WindowTexts::tr finds
// them among the translations under the window's name, as the window's own tr does.

#include <QCoreApplication>

struct WindowTexts {
    Q_DECLARE_TR_FUNCTIONS(TWin)
};
