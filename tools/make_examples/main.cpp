// SPDX-License-Identifier: GPL-3.0-or-later
// make_examples FOLDER: writes the example scenes and their bundles (NAME.lum, NAME.RAY) with
// the program's own writers, as examples/ holds them.

#include <cstdio>
#include <string>

#include "examples.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("Использование: make_examples ПАПКА\n", stderr);
        return 2;
    }
    std::string error;
    if (!WriteExamples(argv[1], error)) {
        std::fprintf(stderr, "make_examples: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
