// lumo-trace: traces a bundle of rays through a scene file without a window and writes the
// paths as JSON, or the window's picture as PNG or SVG.

#include <csignal>
#include <string>
#include <vector>

#include "trace_tool.h"

int main(int argc, char** argv) {
    // A file size limit then fails the write, which is told and leaves the old file, instead
    // of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunTraceTool(args);
}
