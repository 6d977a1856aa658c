// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The single reaction to an inconsistency of the program's own data: show the message, end.

#include <cstdint>
#include <string>

// Shows the message of a fatal error. The window installs one that opens its message box;
// the default writes the message to standard error.
using FatalErrorHandler = void (*)(const std::string& message);

// Installs a handler (nullptr restores the default) and the exit code that follows it.
void SetFatalErrorHandler(FatalErrorHandler handler, int exitCode = 0);

std::string FatalErrorMessage(std::int16_t N);
// The exit code that follows the handler (the one installed with it).
int FatalErrorExitCode();

[[noreturn]] void H_Error(std::int16_t N);

// Code raised when an operation without a body of its own is called.
inline constexpr std::int16_t err_AbstractCall = 211;
