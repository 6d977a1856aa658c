// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The example scenes of examples/: each a scheme and the bundle that shows what it teaches,
// laid out for a window of 1280 x 800.

#include <functional>
#include <string>
#include <vector>

#include "foundation/records.h"

class TLumoApp;

struct ExampleScene {
    std::string name;  // file names: NAME.lum and NAME.RAY
    std::string what;  // one line on what it shows
    std::function<void(TLumoApp&)> build;
    PRayParm rays;
};

const std::vector<ExampleScene>& ExampleScenes();

// Writes NAME.lum and NAME.RAY of every example into the folder; false with `error` set when
// a file cannot be written.
bool WriteExamples(const std::string& folder, std::string& error);
