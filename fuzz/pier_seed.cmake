# One real saved game from the pier for the fuzz corpus: the walkthrough played up to its line
# CUT, then saved from the pause menu, and the bundle copied to OUT; each of its records also
# goes alone, as a bundle of one record, into the folder RECORDS (the record readers' seeds).
# Run with cmake -P and -DHEADLESS= -DASSETS= -DWALKTHROUGH= -DCUT= -DOUT= -DRECORDS=.
cmake_minimum_required(VERSION 3.25)
foreach(var HEADLESS ASSETS WALKTHROUGH CUT OUT RECORDS)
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

# The records one by one: "_$#|_" name "_$|#_" text, up to the next "_$#|_".
file(READ ${OUT} rest)
set(count 0)
while(TRUE)
    string(FIND "${rest}" "_$#|_" at)
    if(at EQUAL -1)
        break()
    endif()
    math(EXPR from "${at} + 5")
    string(SUBSTRING "${rest}" ${from} -1 rest)
    string(FIND "${rest}" "_$#|_" end)
    if(end EQUAL -1)
        break()
    endif()
    string(SUBSTRING "${rest}" 0 ${end} piece)
    string(FIND "${piece}" "_$|#_" name_end)
    string(SUBSTRING "${piece}" 0 ${name_end} record)
    string(MAKE_C_IDENTIFIER "${record}" record)
    file(WRITE ${RECORDS}/${name}-${record} "_$#|_${piece}_$#|_")
    math(EXPR count "${count} + 1")
endwhile()
message(STATUS "${name}: ${count} records in ${RECORDS}")
