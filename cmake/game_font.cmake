# The bundled font: DejaVu Sans from Debian's package, cut by fonttools' pyftsubset to the
# characters of our seven languages, while CMake configures (before the hosts copy the assets).
# Both hosts get this one file, so text measures the same everywhere. It is made again when
# the source font, the character list, the options or the pyftsubset version change, or when
# it is missing. The same input gives the same bytes (pyftsubset keeps the source's timestamp).
#
# Kept: the outlines and advances of the characters below (and the glyphs they are built of)
# and the name table with the copyright notice. Dropped: hinting instructions (neither host
# rasterizes with them: native text is drawn from the outlines, the canvas hints by itself),
# the MATH table, and the layout tables (GPOS kerning, GSUB ligatures, GDEF): our layout places
# every glyph by its advance alone and the canvas draws with kerning off, so kerning was never
# used, and a ligature the canvas made would draw a line narrower than the layout measured it.
#
# The art checker reports every text of the art with a character outside this list.
function(vantor_game_font source output)
    find_program(VANTOR_PYFTSUBSET pyftsubset)
    if(NOT VANTOR_PYFTSUBSET)
        message(FATAL_ERROR "pyftsubset is missing: run scripts/setup (fonttools)")
    endif()
    set(characters
        U+0020-007E     # ASCII
        U+00A0-00FF     # Latin-1: Spanish, Portuguese, French, German, Italian letters, ¡ ¿ « »
        U+0152-0153     # Œ œ
        U+0178          # Ÿ
        U+0400-045F     # Cyrillic, with Ё ё
        U+2010-2015     # hyphens and dashes
        U+2018-201E     # quotes ‘ ’ ‚ “ ” „
        U+2020-2022     # † ‡ •
        U+2026          # …
        U+2030          # ‰
        U+2039-203A     # ‹ ›
        U+20AC          # €
        U+2116          # №
        U+2122          # ™
        U+FFFD)         # what a bad UTF-8 sequence in a text becomes
    list(JOIN characters "," unicodes)
    set(options --unicodes=${unicodes} --no-hinting --drop-tables+=MATH,GPOS,GSUB,GDEF)

    # pyftsubset has no --version: ask the fontTools of the Python its script runs on.
    file(STRINGS ${VANTOR_PYFTSUBSET} shebang LIMIT_COUNT 1 REGEX "^#!")
    string(REGEX REPLACE "^#! *" "" interpreter "${shebang}")
    separate_arguments(interpreter)
    execute_process(COMMAND ${interpreter} -c "import fontTools; print(fontTools.version)"
                    OUTPUT_VARIABLE version ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(stamp ${CMAKE_BINARY_DIR}/game_font.stamp)
    set(settings "${version} ${options}")
    set(make FALSE)
    if(NOT EXISTS ${output} OR NOT EXISTS ${stamp} OR ${source} IS_NEWER_THAN ${output})
        set(make TRUE)
    else()
        file(READ ${stamp} old)
        if(NOT old STREQUAL settings)
            set(make TRUE)
        endif()
    endif()
    if(make)
        message(STATUS "Cutting the game font to its characters: ${output}")
        get_filename_component(dir ${output} DIRECTORY)
        file(MAKE_DIRECTORY ${dir})
        execute_process(
            COMMAND ${VANTOR_PYFTSUBSET} ${source} ${options} --output-file=${output}.part
            RESULT_VARIABLE rc ERROR_VARIABLE errors)
        if(NOT rc EQUAL 0)
            message(FATAL_ERROR "pyftsubset failed on ${source} (${rc}):\n${errors}")
        endif()
        file(RENAME ${output}.part ${output})
        file(WRITE ${stamp} "${settings}")
    endif()
endfunction()
