# One real saved game from the pier for the fuzz corpus: the walkthrough played up to its line
# CUT, then saved from the pause menu, and the bundle copied to OUT; each of its records also
# goes alone, as a bundle of one record, into the folder RECORDS (the record readers' seeds).
# Run with cmake -P and -DHEADLESS= -DASSETS= -DWALKTHROUGH= -DCUT= -DOUT= -DRECORDS= -DPYTHON=.
cmake_minimum_required(VERSION 3.25)
foreach(var HEADLESS ASSETS WALKTHROUGH CUT OUT RECORDS PYTHON)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "pier_seed.cmake needs -D${var}=")
    endif()
endforeach()

# CUT is a whole line of the walkthrough; the script is every line up to it and "save".
file(READ ${WALKTHROUGH} text)
string(FIND "\n${text}" "\n${CUT}\n" at)
if(at EQUAL -1)
    message(FATAL_ERROR "no line of ${WALKTHROUGH} reads '${CUT}': "
                        "update the cuts of the pier's seeds in fuzz/CMakeLists.txt")
endif()
string(LENGTH "${CUT}" cut_length)
math(EXPR length "${at} + ${cut_length} + 1")
string(SUBSTRING "${text}" 0 ${length} script)
string(APPEND script "save\n")

get_filename_component(name ${OUT} NAME_WE)
set(work ${OUT}.work)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
file(WRITE ${work}/script.txt "${script}")
execute_process(
    COMMAND ${HEADLESS} --assets ${ASSETS} --storage ${work}/storage --script ${work}/script.txt
            --lang Spanish
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the walkthrough up to '${CUT}' did not save:\n${out}")
endif()
set(bundle ${work}/storage/vantor_murkel_slot1.txt)
if(NOT EXISTS ${bundle})
    message(FATAL_ERROR "no saved game in ${work}/storage")
endif()
file(COPY_FILE ${bundle} ${OUT})
file(REMOVE_RECURSE ${work})
file(SIZE ${OUT} size)
message(STATUS "${name}: ${size} bytes, saved after '${CUT}'")

# The records one by one (CMake's file(READ) would drop the records' CR), in place of the ones
# an earlier run of this cut left.
file(GLOB earlier ${RECORDS}/${name}-*)
if(earlier)
    file(REMOVE ${earlier})
endif()
execute_process(
    COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/split_bundle.py ${OUT} ${RECORDS} ${name}
    RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the records of ${OUT} were not split")
endif()
