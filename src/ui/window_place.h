// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the main window stands when it is not maximised: about two thirds of its screen,
// centred. Set before it is shown maximised, so that un-maximising leaves a window of a
// usable size with its whole menu, not the platform's smallest.

class QWidget;

void SetNormalPlace(QWidget& window);
