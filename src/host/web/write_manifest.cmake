# Writes ${SITE}/files.json: the wasm, the font, the art and the sounds, each with its size and
# the group the page fetches it in:
#   start  what the preloader and the title need, and the game frame's interface clips that the
#          main timeline itself places (art/ui/), fetched before the game starts;
#   game   what the game frame needs besides (rooms, characters, every other sound),
#          fetched when the game reaches its game frame;
#   demo   the runtime's demonstration, fetched only for ?demo.
# Sounds are matched by name without extension, so .wav and .ogg files group alike.
# Run by the vantor_site target: cmake -DSITE=<dir> -P write_manifest.cmake
cmake_policy(SET CMP0057 NEW)  # if(IN_LIST)
if(NOT SITE OR NOT EXISTS ${SITE}/vantor.wasm)
    message(FATAL_ERROR "write_manifest: ${SITE}/vantor.wasm is missing")
endif()

# The title's music and the click of the title's buttons; the preloader has no sound of its own.
set(start_sounds fondo_suspenso boton_click)
# Art folders of the game frame; all other art (the shell's and the interface's, which the main
# timeline places on its game frame) is part of the start.
set(game_art_folders art/rooms/ art/characters/)

set(entries "")
function(add_entry rel kind group)
    file(SIZE ${SITE}/${rel} size)
    list(APPEND entries
         "    {\"path\": \"${rel}\", \"kind\": \"${kind}\", \"group\": \"${group}\", \"size\": ${size}}")
    set(entries "${entries}" PARENT_SCOPE)
endfunction()

add_entry(vantor.wasm wasm start)
if(EXISTS ${SITE}/GameFont.ttf)
    add_entry(GameFont.ttf font start)
endif()
file(GLOB_RECURSE art RELATIVE ${SITE} ${SITE}/art/*.json)
list(SORT art)
foreach(f ${art})
    set(group start)
    if(f STREQUAL "art/demo.json")
        set(group demo)
    endif()
    foreach(folder ${game_art_folders})
        string(FIND "${f}" "${folder}" at)
        if(at EQUAL 0)
            set(group game)
        endif()
    endforeach()
    add_entry(${f} art ${group})
endforeach()
file(GLOB_RECURSE sounds RELATIVE ${SITE} ${SITE}/sounds/*.mp3 ${SITE}/sounds/*.ogg
     ${SITE}/sounds/*.wav)
list(SORT sounds)
foreach(f ${sounds})
    get_filename_component(stem ${f} NAME_WE)
    set(group game)
    if(stem IN_LIST start_sounds)
        set(group start)
    endif()
    add_entry(${f} sound ${group})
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
