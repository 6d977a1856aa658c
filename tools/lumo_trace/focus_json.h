// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The focus readout of lumo-trace --focus as one JSON object.

#include <string>

#include "trace/focus_analysis.h"

// {"parallel":B,"colors":[...],"chromatic":{...}|null}: every real with 21 significant
// digits, null where a value cannot be had.
std::string FocusJson(const BundleFocus& focus);
