# SPDX-License-Identifier: GPL-3.0-or-later
# Each folder of src/ is a library of its own, and its headers are seen only from its own
# floor and the floors that link it: the include root of a floor, in the build tree, holds
# that one folder (a link to it), so an include of a floor above does not build.
function(lumo_floor_library target folder)
    set(root "${PROJECT_BINARY_DIR}/floors/${folder}")
    file(MAKE_DIRECTORY "${root}")
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${root}/${folder}" SYMBOLIC)
    add_library(${target} STATIC)
    add_library(lumo::${folder} ALIAS ${target})
    target_include_directories(${target} PUBLIC "$<BUILD_INTERFACE:${root}>")
    target_link_libraries(${target} PRIVATE lumo_warnings)
    set_property(GLOBAL APPEND PROPERTY LUMO_FLOORS ${target})
endfunction()
