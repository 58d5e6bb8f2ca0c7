# Writes NAME.br beside every page and game file that the server compresses (the page, the
# module, the font, the art, the rooms' texts, files.json), brotli at its best level: tools/serve.py sends it to
# a browser that takes brotli, a fifth smaller than gzip. A copy is only remade when it is
# missing or older than its file; without the brotli tool (scripts/setup installs it) the site
# goes out gzip-compressed as before.
# Run by the vantor_site target: cmake -DSITE=<dir> -DBROTLI=<tool or empty> -P precompress.cmake
if(NOT SITE OR NOT IS_DIRECTORY ${SITE})
    message(FATAL_ERROR "precompress: no site folder ${SITE}")
endif()
file(GLOB_RECURSE files LIST_DIRECTORIES false ${SITE}/*.html ${SITE}/*.js ${SITE}/*.css
     ${SITE}/*.json ${SITE}/*.wasm ${SITE}/*.ttf ${SITE}/*.dat)
if(NOT BROTLI)
    message(STATUS "precompress: no brotli tool; the site is served gzip-compressed")
    return()
endif()
foreach(f ${files})
    if(EXISTS ${f}.br AND NOT ${f} IS_NEWER_THAN ${f}.br)
        continue()
    endif()
    # Written aside first, so a stopped build never leaves half a copy under the right name.
    execute_process(COMMAND ${BROTLI} --best --force --output=${f}.br.part ${f}
                    RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        file(REMOVE ${f}.br.part ${f}.br)
        message(WARNING "precompress: brotli failed on ${f}")
        continue()
    endif()
    file(RENAME ${f}.br.part ${f}.br)
    # The tool gives its copy the file's time cut to whole seconds, older than the file itself
    # to the server: the copy is dated now.
    file(TOUCH_NOCREATE ${f}.br)
endforeach()
