# Runs lupdate over the app's sources into copies of the shipped catalogues and fails when that
# changes one (a source text the catalogue lacks, or one it keeps that the sources dropped) or
# when a catalogue holds an unfinished translation.
# cmake -DLUPDATE=... -DGENERATOR=.../GenerateLUpdateProject.cmake -DPROJECT_IN=... -DWORK=...
#       -DTS_DIR=app/ui/translations -P check_translations.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -DIN_FILE=${PROJECT_IN} -DOUT_FILE=${WORK}/project.json
                        -P ${GENERATOR}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "could not write lupdate's project file from ${PROJECT_IN}")
endif()
file(GLOB catalogues ${TS_DIR}/*.ts)
if(NOT catalogues)
    message(FATAL_ERROR "no catalogues in ${TS_DIR}")
endif()
set(copies)
foreach(catalogue IN LISTS catalogues)
    get_filename_component(name ${catalogue} NAME)
    configure_file(${catalogue} ${WORK}/${name} COPYONLY)
    list(APPEND copies ${WORK}/${name})
endforeach()
execute_process(COMMAND ${LUPDATE} -silent -project ${WORK}/project.json -no-obsolete -locations none -ts ${copies}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed:\n${output}")
endif()
set(problems "")
foreach(catalogue IN LISTS catalogues)
    get_filename_component(name ${catalogue} NAME)
    file(READ ${catalogue} before)
    file(READ ${WORK}/${name} after)
    if(NOT before STREQUAL after)
        string(APPEND problems "${name} is not up to date with the sources (run scripts/update-translations)\n")
    endif()
    if(after MATCHES "type=\"unfinished\"")
        string(APPEND problems "${name} has unfinished translations\n")
    endif()
endforeach()
if(problems)
    message(FATAL_ERROR "${problems}")
endif()
