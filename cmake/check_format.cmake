# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DROOT=SOURCE_DIR -DCLANG_FORMAT=PROGRAM -P check_format.cmake: fails, naming them,
# when a C++ source of the project is not laid out as the project's .clang-format says.
file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE "${ROOT}"
    "${ROOT}/src/*" "${ROOT}/tools/*" "${ROOT}/tests/*" "${ROOT}/bench/*" "${ROOT}/fuzz/*")
list(FILTER sources INCLUDE REGEX "\\.(h|cpp)$")
list(FILTER sources EXCLUDE REGEX "^tests/fixtures/")
set(unformatted "")
foreach(source IN LISTS sources)
    execute_process(COMMAND "${CLANG_FORMAT}" --dry-run -Werror "${source}"
        WORKING_DIRECTORY "${ROOT}" RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
    if(failed)
        list(APPEND unformatted "${source}")
    endif()
endforeach()
if(unformatted)
    list(JOIN unformatted "\n  " names)
    message(FATAL_ERROR "Not laid out as .clang-format says (clang-format -i them):\n  ${names}")
endif()
