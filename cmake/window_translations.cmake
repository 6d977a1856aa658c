# SPDX-License-Identifier: GPL-3.0-or-later
# The window's texts in other languages. The Russian texts in the code, the forms and the menu
# are the source texts; resources/translations/lumo_LANG.ts holds their translations, which
# lrelease compiles and the window and lumo-trace embed as :/translations/lumo_LANG.qm.
#
# lupdate reads the texts from the sources through one list (LUMO_LUPDATE_LIST), used alike
# by the target `update_translations` (which brings the .ts files up to date) and by the test
# that checks every text has its translation. lupdate cannot read the menu's JSON, so its
# captions are written out as marked texts first.

set(LUMO_TRANSLATIONS_DIR ${PROJECT_SOURCE_DIR}/resources/translations CACHE INTERNAL "")
set(LUMO_TS_FILES ${LUMO_TRANSLATIONS_DIR}/lumo_en.ts CACHE INTERNAL "")
set(LUMO_MENU_TEXTS ${CMAKE_BINARY_DIR}/window_texts/main_menu_texts.cpp CACHE INTERNAL "")
set(LUMO_LUPDATE_LIST ${CMAKE_BINARY_DIR}/window_texts/sources.lst CACHE INTERNAL "")

function(lumo_write_menu_texts json_file out_file)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${json_file})
    file(READ ${json_file} json)
    set(texts "")
    string(JSON entries LENGTH "${json}" bar)
    math(EXPR last "${entries} - 1")
    foreach(i RANGE ${last})
        string(JSON text GET "${json}" bar ${i} text)
        list(APPEND texts "${text}")
        string(JSON items ERROR_VARIABLE no_items LENGTH "${json}" bar ${i} items)
        if(no_items OR items EQUAL 0)
            continue()
        endif()
        math(EXPR last_item "${items} - 1")
        foreach(j RANGE ${last_item})
            string(JSON text GET "${json}" bar ${i} items ${j} text)
            list(APPEND texts "${text}")
        endforeach()
    endforeach()
    set(content "// Written by CMake from ${json_file} for lupdate; not compiled.\n")
    foreach(text IN LISTS texts)
        string(REPLACE "\\" "\\\\" text "${text}")
        string(REPLACE "\"" "\\\"" text "${text}")
        string(APPEND content "QT_TRANSLATE_NOOP(\"MainMenu\", \"${text}\")\n")
    endforeach()
    file(CONFIGURE OUTPUT ${out_file} CONTENT "${content}" @ONLY)
endfunction()

function(lumo_add_window_translations target)
    lumo_write_menu_texts(${PROJECT_SOURCE_DIR}/resources/menu/main_menu.json ${LUMO_MENU_TEXTS})
    # Every folder of the sources: the core's texts that the window shows (the names of kinds
    # and glasses, the load messages) are marked where they are written.
    file(CONFIGURE OUTPUT ${LUMO_LUPDATE_LIST} CONTENT
"-I${PROJECT_SOURCE_DIR}/src
${PROJECT_SOURCE_DIR}/src
${PROJECT_SOURCE_DIR}/tools/lumo_trace
${PROJECT_SOURCE_DIR}/resources/forms
${LUMO_MENU_TEXTS}
")
    add_custom_target(update_translations
        COMMAND Qt6::lupdate -locations none -no-obsolete @${LUMO_LUPDATE_LIST} -ts ${LUMO_TS_FILES}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        VERBATIM)
    lumo_embed_translations(${target})
endfunction()

# The compiled translations as :/translations/lumo_LANG.qm in `target` (the window, and
# lumo-trace for its messages and help).
function(lumo_embed_translations target)
    qt_add_lrelease(${target} TS_FILES ${LUMO_TS_FILES} QM_FILES_OUTPUT_VARIABLE qm_files
        NO_GLOBAL_TARGET)
    qt_add_resources(${target} lumo_translations
        PREFIX /translations
        BASE ${CMAKE_CURRENT_BINARY_DIR}
        FILES ${qm_files})
endfunction()
