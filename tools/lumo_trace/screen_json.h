// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screens' readout as lumo-trace --screen writes it.

#include <string>

#include "trace/screen_readout.h"

// {"screens":[{"component":i,"count":n,"centroid":c,"rms":r,"hits":[[position,colour],...]},...]}
// with null for the centroid and the RMS of a screen no ray reached.
std::string ScreenJson(const ScreenReadout& readout);
