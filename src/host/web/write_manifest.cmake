# Writes ${SITE}/files.json: the wasm, the font, the art and the sounds, each with its size and
# the group the page fetches it in:
#   start  what the preloader and the title need (the shell's art, the buttons' click), fetched
#          before the game starts;
#   title  the title's music, asked for when the title first plays it: the title shows
#          without waiting for it, and the music starts once it is in;
#   frame  the game frame's interface art (art/ui/: bar, balloons, loader, menus, screens,
#          dialogs, game over, markers; the test panel), which the main timeline places there:
#          the game frame waits for it;
#   game   what the loader and the prologue need (the art of the rooms a new game plays first and
#          of the characters they show, as art/first_region.txt names them; the rooms' texts;
#          the sounds the prologue plays): the set-up waits for it;
#   music  the prologue's music, asked for once game is in: play does not wait for it, and a
#          room's music starts when it comes;
#   later  every other room's and character's art and every other sound and music (the other
#          regions' and the ending's), fetched while the prologue plays: a new game is built with
#          those rooms as empty stand-ins, and built again with them once play reaches one of
#          them (a continued game waits for them before its set-up);
#   demo   the runtime's demonstration, fetched only for ?demo.
# The game asks for frame and game at the title's Play, for later once game is in.
# Sounds are matched by name without extension, so .wav and .ogg files group alike.
# Run by the vantor_site target: cmake -DSITE=<dir> -DFIRST_REGION=<list> -P write_manifest.cmake
cmake_policy(SET CMP0057 NEW)  # if(IN_LIST)
if(NOT SITE OR NOT EXISTS ${SITE}/vantor.wasm)
    message(FATAL_ERROR "write_manifest: ${SITE}/vantor.wasm is missing")
endif()
if(NOT FIRST_REGION OR NOT EXISTS ${FIRST_REGION})
    message(FATAL_ERROR "write_manifest: the first region's list ${FIRST_REGION} is missing")
endif()
# The rooms' and characters' art of the first region: the rest of art/rooms/ and
# art/characters/ goes to later.
file(STRINGS ${FIRST_REGION} first_region_lines)
set(first_region_art "")
foreach(line ${first_region_lines})
    if(NOT line MATCHES "^#" AND NOT line STREQUAL "")
        list(APPEND first_region_art art/${line})
    endif()
endforeach()

# The click of the title's buttons; the preloader has no sound of its own. The title's music
# comes on its own, once the title shows.
set(start_sounds boton_click)
set(title_sounds fondo_suspenso)
# The sounds the prologue plays (the legend's card, the hideout, the pier, the hero's fishing and
# fall there, a pick-up, the game-over screen, the audio check): they come with the loader's
# files. Every other sound goes to later, so a sound added for another region waits with its
# region by itself; a prologue room that plays one of these before later is in finds it silent
# and the page logs it ("played before its file came"), which the speed test holds at zero.
# The prologue's music: play begins without it, and a room's music starts once it is in.
set(music_sounds fondo_celda murkel_music)
set(game_sounds laser_transforma formula_burbujea lata_clank agua_plop
    chancho_chirrido cana_lanza cana_carrete cae_silbato chapuzon burbujas escupe objeto_pop Pierde
    detect_audio)
# Art folders of the game and of the game frame; the rest of the art (the shell's) is the
# start's, but for the test panel, which only the game frame places.
set(game_art_folders art/rooms/ art/characters/)
set(frame_art_folders art/ui/)
set(frame_art art/shell/test_panel.json)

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
    elseif(f IN_LIST frame_art)
        set(group frame)
    endif()
    foreach(folder ${game_art_folders})
        string(FIND "${f}" "${folder}" at)
        if(at EQUAL 0)
            if(f IN_LIST first_region_art)
                set(group game)
            else()
                set(group later)
            endif()
        endif()
    endforeach()
    foreach(folder ${frame_art_folders})
        string(FIND "${f}" "${folder}" at)
        if(at EQUAL 0)
            set(group frame)
        endif()
    endforeach()
    add_entry(${f} art ${group})
endforeach()
# The rooms' texts (made from their text tables), which only the rooms show.
if(EXISTS ${SITE}/texts/room_texts.dat)
    add_entry(texts/room_texts.dat texts game)
endif()
file(GLOB_RECURSE sounds RELATIVE ${SITE} ${SITE}/sounds/*.mp3 ${SITE}/sounds/*.ogg
     ${SITE}/sounds/*.wav)
list(SORT sounds)
foreach(f ${sounds})
    get_filename_component(stem ${f} NAME_WE)
    set(group later)
    if(stem IN_LIST start_sounds)
        set(group start)
    elseif(stem IN_LIST title_sounds)
        set(group title)
    elseif(stem IN_LIST music_sounds)
        set(group music)
    elseif(stem IN_LIST game_sounds)
        set(group game)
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
