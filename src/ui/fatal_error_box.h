// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's face of a fatal error: a modal "Ошибка" box with OK and Cancel, owned by no
// window. The program ends with code 0 once it is closed.

#include <string>

void ShowFatalErrorBox(const std::string& message);

// Makes every later fatal error show its box.
void InstallFatalErrorBox();
