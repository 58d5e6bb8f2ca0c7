# Turns the rooms' text tables (src/rooms/**/*.texts.tsv) into C++ while CMake configures
# (tools/room_texts.py): the rows for src/rooms/text_table.cpp and one header of ids per table.
# A table with a gap (a language missing or empty, a character the font lacks, a text too long
# for its box) stops the configure, naming its file and line.
function(vantor_room_texts output_dir)
    file(GLOB_RECURSE tables CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/rooms/*.texts.tsv)
    set(tool ${CMAKE_SOURCE_DIR}/tools/room_texts.py)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${tables} ${tool})
    # The fit is measured with the font's advances: the Python that runs pyftsubset has fontTools.
    set(python python3)
    find_program(VANTOR_PYFTSUBSET pyftsubset)
    if(VANTOR_PYFTSUBSET)
        file(STRINGS ${VANTOR_PYFTSUBSET} shebang LIMIT_COUNT 1 REGEX "^#!")
        string(REGEX REPLACE "^#! *" "" python "${shebang}")
        separate_arguments(python)
    endif()
    execute_process(
        COMMAND ${python} ${tool} ${output_dir} ${CMAKE_SOURCE_DIR}/cmake/game_font.cmake
                ${VANTOR_FONT_SOURCE} ${CMAKE_SOURCE_DIR} ${tables}
        RESULT_VARIABLE result
        ERROR_VARIABLE errors)
    set(VANTOR_TEXTS_PYTHON ${python} PARENT_SCOPE)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "The rooms' text tables have gaps:\n${errors}")
    endif()
    # The same rows as a game file: the web build fetches them with the rooms instead of
    # carrying them in its module (src/rooms/text_table.cpp).
    configure_file(${output_dir}/rooms/room_texts.dat ${VANTOR_ASSETS}/texts/room_texts.dat COPYONLY)
endfunction()
