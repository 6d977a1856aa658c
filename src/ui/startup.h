// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of the window: one scene file to open at start, or a ray file, or a scene
// file and then a ray file (as a file manager hands over the files chosen).

#include <QStringList>
#include <string>

struct StartupFiles {
    std::string scene;   // empty: start with an empty scheme
    std::string bundle;  // a ray file loaded as the bundle at start; empty: none
};

// `arguments` as QCoreApplication gives them, the program first. A ray file is told by its
// extension ".RAY", in any case. Any other command line starts with an empty scheme.
StartupFiles StartupFileArguments(const QStringList& arguments);

// Loads the ray file named at start into the bundle. On failure the bundle keeps its values
// and `message` is what the window shows, as the command "Прочитать луч" does; a bundle read
// whose rays cannot all be started is loaded, and `message` tells it.
bool LoadStartupBundle(const std::string& path, std::string& message);
