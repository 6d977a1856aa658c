// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen_json.h"

#include "trace_report.h"

namespace {

std::string Real(const std::optional<HReal>& v) { return v ? JsonReal(*v) : "null"; }

}  // namespace

std::string ScreenJson(const ScreenReadout& readout) {
    std::string out = "{\"screens\":[";
    for (std::size_t k = 0; k < readout.screens.size(); ++k) {
        const ScreenReading& s = readout.screens[k];
        if (k > 0) out += ",";
        out += "\n{\"component\":" + std::to_string(s.component);
        out += ",\"count\":" + std::to_string(s.hits.size());
        out += ",\"centroid\":" + Real(s.centroid);
        out += ",\"rms\":" + Real(s.rms);
        out += ",\"hits\":[";
        for (std::size_t h = 0; h < s.hits.size(); ++h) {
            if (h > 0) out += ",";
            out += "[" + JsonReal(s.hits[h].position) + "," + std::to_string(s.hits[h].color) + "]";
        }
        out += "]}";
    }
    return out + "]}\n";
}
