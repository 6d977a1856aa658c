// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of lumo-trace: which scene, which bundle, which outputs.

#include <optional>
#include <string>
#include <vector>

#include "foundation/records.h"

struct TraceOptions {
    std::string scene;
    std::string rays;  // ray parameter file loaded over the start values; empty: none

    // Each given value overrides one field of the bundle.
    std::optional<HReal> x, y, angle, stepX, stepY, stepAngle;
    std::optional<std::uint16_t> count;
    std::optional<std::vector<int>> colors;  // colour numbers 1 to 7 switched on, others off

    std::string json;  // "-" is standard output; empty: see WantsJson
    std::string png;
    std::string svg;
    int width = 1280;
    int height = 800;
    bool stats = false;
    bool focus = false;      // the JSON is the focus readout instead of the paths
    bool hits = false;       // each ray's hit records in the JSON
    bool image = false;      // the JSON is the image readout of the scheme's objects
    bool screen = false;     // the JSON is what the scheme's screens caught
    bool cartesian = false;  // its distances signed by the Cartesian convention
    int threads = 0;         // tracing threads; 0: every core
    bool help = false;
    bool version = false;

    // JSON goes to standard output unless a picture was asked for without --json, --focus,
    // --image or --screen.
    bool WantsJson() const {
        return focus || image || screen || !json.empty() || (png.empty() && svg.empty());
    }
    std::string JsonTarget() const { return json.empty() ? "-" : json; }
};

struct ParsedOptions {
    TraceOptions options;
    std::string error;  // empty when the command line is good
};

// args are the arguments after the program name.
ParsedOptions ParseOptions(const std::vector<std::string>& args);

// The bundle the options describe: start values, then the ray file (already loaded into
// `base`), then every option given.
PRayParm ApplyOptions(const TraceOptions& options, PRayParm base);

// The help, in the language whose translator is installed: every option and the exit codes.
std::string UsageText();
