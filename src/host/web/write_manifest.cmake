# Writes ${SITE}/files.json: the wasm, the font, the art and the sounds, each with its size.
# Run by the vantor_site target: cmake -DSITE=<dir> -P write_manifest.cmake
if(NOT SITE OR NOT EXISTS ${SITE}/vantor.wasm)
    message(FATAL_ERROR "write_manifest: ${SITE}/vantor.wasm is missing")
endif()

set(entries "")
function(add_entry rel kind)
    file(SIZE ${SITE}/${rel} size)
    list(APPEND entries "    {\"path\": \"${rel}\", \"kind\": \"${kind}\", \"size\": ${size}}")
    set(entries "${entries}" PARENT_SCOPE)
endfunction()

add_entry(vantor.wasm wasm)
if(EXISTS ${SITE}/GameFont.ttf)
    add_entry(GameFont.ttf font)
endif()
file(GLOB_RECURSE art RELATIVE ${SITE} ${SITE}/art/*.json)
list(SORT art)
foreach(f ${art})
    add_entry(${f} art)
endforeach()
file(GLOB_RECURSE sounds RELATIVE ${SITE} ${SITE}/sounds/*.mp3 ${SITE}/sounds/*.ogg
     ${SITE}/sounds/*.wav)
list(SORT sounds)
foreach(f ${sounds})
    add_entry(${f} sound)
endforeach()

list(JOIN entries ",\n" body)
set(text "{\n  \"files\": [\n${body}\n  ]\n}\n")
# Only touch the file when it changes.
set(old "")
if(EXISTS ${SITE}/files.json)
    file(READ ${SITE}/files.json old)
endif()
if(NOT old STREQUAL text)
    file(WRITE ${SITE}/files.json "${text}")
endif()
