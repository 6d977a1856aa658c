// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's icon for its windows, drawn from the same picture the desktop entry shows.

#include <QIcon>

// Every common size drawn from the icon compiled into the program, so no image plugin is
// needed to show it.
QIcon WindowIcon();
