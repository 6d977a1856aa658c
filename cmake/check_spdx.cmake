# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DROOT=SOURCE_DIR -P check_spdx.cmake: fails, naming them, when a source file of the
# project (C++, CMake, the scripts) lacks its licence line among its first three lines.
set(line "SPDX-License-Identifier: GPL-3.0-or-later")
file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE "${ROOT}"
    "${ROOT}/src/*" "${ROOT}/tools/*" "${ROOT}/tests/*" "${ROOT}/bench/*" "${ROOT}/fuzz/*"
    "${ROOT}/cmake/*")
list(FILTER sources INCLUDE REGEX "(\\.(h|cpp|cmake)|CMakeLists\\.txt)$")
list(FILTER sources EXCLUDE REGEX "^tests/fixtures/")
file(GLOB scripts LIST_DIRECTORIES false RELATIVE "${ROOT}" "${ROOT}/scripts/*")
list(APPEND sources CMakeLists.txt .ci/run ${scripts})
set(missing "")
foreach(source IN LISTS sources)
    file(STRINGS "${ROOT}/${source}" head LIMIT_COUNT 3 ENCODING UTF-8)
    string(FIND "${head}" "${line}" at)
    if(at EQUAL -1)
        list(APPEND missing "${source}")
    endif()
endforeach()
if(missing)
    list(JOIN missing "\n  " names)
    message(FATAL_ERROR "Without the line \"${line}\":\n  ${names}")
endif()
