# One real saved game for the fuzz corpus, made by the headless driver and copied to OUT; each of
# its records also goes alone, as a bundle of one record, into the folder RECORDS (the record
# readers' seeds; a record another saved game holds alike is there once). The script played is SCRIPT up to its line CUT (all of it when CUT is "-"),
# then the lines of LINES ("|" between them), then "save" from the pause menu (unless the
# script ends in it). OPTIONS are the driver's options besides the assets, the storage and the
# log, spaces between them (--start-scene ROOM, --test-version...).
# Run with cmake -P and -DHEADLESS= -DASSETS= -DOUT= -DRECORDS= -DPYTHON=, and SCRIPT and CUT,
# or LINES, or both.
cmake_minimum_required(VERSION 3.25)
foreach(var HEADLESS ASSETS OUT RECORDS PYTHON)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "save_seed.cmake needs -D${var}=")
    endif()
endforeach()
if(NOT DEFINED SCRIPT AND NOT DEFINED LINES)
    message(FATAL_ERROR "save_seed.cmake needs -DSCRIPT= (and -DCUT=) or -DLINES=")
endif()

set(script "")
if(DEFINED SCRIPT)
    file(READ ${SCRIPT} text)
    if(NOT text MATCHES "\n$")
        string(APPEND text "\n")
    endif()
    if(NOT DEFINED CUT OR CUT STREQUAL "-")
        set(script "${text}")
    else()
        # CUT is a whole line of the script (its first such line); the script ends there.
        string(FIND "\n${text}" "\n${CUT}\n" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "no line of ${SCRIPT} reads '${CUT}': "
                                "update the fuzz seeds' table in fuzz/CMakeLists.txt")
        endif()
        string(LENGTH "${CUT}" cut_length)
        math(EXPR length "${at} + ${cut_length} + 1")
        string(SUBSTRING "${text}" 0 ${length} script)
    endif()
endif()
string(REPLACE "|" ";" lines "${LINES}")
foreach(line ${lines})
    string(APPEND script "${line}\n")
endforeach()
# A script that ends in its own save is saved once (a second save in a row finds the pause
# menu's save under way).
if(NOT "\n${script}" MATCHES "\nsave\n$")
    string(APPEND script "save\n")
endif()

separate_arguments(options UNIX_COMMAND "${OPTIONS}")
get_filename_component(name ${OUT} NAME_WE)
set(work ${OUT}.work)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
file(WRITE ${work}/script.txt "${script}")
execute_process(
    COMMAND ${HEADLESS} --assets ${ASSETS} --storage ${work}/storage --script ${work}/script.txt
            --lang Spanish --log ${options}
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the script of ${name} did not save:\n${script}\n${out}")
endif()
set(bundle ${work}/storage/vantor_murkel_slot1.txt)
if(NOT EXISTS ${bundle})
    message(FATAL_ERROR "no saved game in ${work}/storage")
endif()
file(COPY_FILE ${bundle} ${OUT})
file(REMOVE_RECURSE ${work})
file(SIZE ${OUT} size)
message(STATUS "${name}: ${size} bytes")

# The records one by one (CMake's file(READ) would drop the records' CR), each file named by
# its content: the records many saved games share are one seed.
execute_process(
    COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/split_bundle.py ${OUT} ${RECORDS}
    RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the records of ${OUT} were not split")
endif()
