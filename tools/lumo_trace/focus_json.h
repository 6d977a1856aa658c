// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The focus readout of lumo-trace --focus as one JSON object.

#include <string>
#include <vector>

#include "trace/focus_analysis.h"
#include "trace/source_focus.h"

// {"parallel":B,"colors":[...],"chromatic":{...}|null}: every real with 21 significant
// digits, null where a value cannot be had.
std::string FocusJson(const BundleFocus& focus);
// The same for a scheme with sources of its own: the bundle's focus, then under "sources" one
// {"source":C,"focus":{...}} for each, C its index among the components.
std::string FocusJson(const std::vector<SourceFocus>& bySource);
