// SPDX-License-Identifier: GPL-3.0-or-later
#include "foundation/fatal_error.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace {

void WriteToStandardError(const std::string& message) {
    std::fprintf(stderr, "Ошибка: %s\n", message.c_str());
    std::fflush(stderr);
}

FatalErrorHandler currentHandler = WriteToStandardError;
int currentExitCode = 0;

}  // namespace

void SetFatalErrorHandler(FatalErrorHandler handler, int exitCode) {
    currentHandler = handler ? handler : WriteToStandardError;
    currentExitCode = exitCode;
}

int FatalErrorExitCode() { return currentExitCode; }

std::string FatalErrorMessage(std::int16_t N) {
    switch (N) {
        case 5:
            return " Refraction: Ray do not intersect with line , but you call refraction ";
        case 10:
            return "You want эrelease DC but The buf of DC is Empty";
        case 12:
            return QT_TRANSLATE_NOOP(
                "CoreText",
                "Номер цвета указаный в подпрограмме GetHColor выходит за граници диапазона");
        case 13:
            return QT_TRANSLATE_NOOP(
                "CoreText",
                "Номер стекла указаный в подпрограмме GetIndOfRef выходит за граници диапазона");
        default:
            return " Неизвестная ошибка. номером" + std::to_string(N);
    }
}

void H_Error(std::int16_t N) {
    currentHandler(FatalErrorMessage(N));
    std::exit(currentExitCode);
}
