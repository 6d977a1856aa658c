#pragma once
// The command-line rule: exactly one argument names the scene file to open at start.

#include <QStringList>
#include <string>

// `arguments` as QCoreApplication gives them, the program first. Empty: start with an empty
// scheme.
std::string SceneFileArgument(const QStringList& arguments);
