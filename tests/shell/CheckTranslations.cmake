# Runs lupdate over the program's sources into a copy of each .ts file and
# fails when a copy comes out different: a text that is missing from a .ts
# file, one that is no longer in the sources, or a file not in lupdate's own
# form. The tree itself is left as it is.
#   cmake -DLUPDATE=... -DSOURCES_LIST=... -DINCLUDE_DIR=... -DTS_FILES=a.ts;b.ts
#         -DOPTIONS=... -DWORK_DIR=... -P CheckTranslations.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(failed "")
foreach(ts ${TS_FILES})
    get_filename_component(name ${ts} NAME)
    set(copy ${WORK_DIR}/${name})
    file(COPY_FILE ${ts} ${copy})
    execute_process(
        COMMAND ${LUPDATE} ${OPTIONS} -I ${INCLUDE_DIR} @${SOURCES_LIST} -ts ${copy}
        RESULT_VARIABLE status
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "lupdate failed on ${name}:\n${output}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${ts} ${copy} RESULT_VARIABLE differs)
    if(differs)
        execute_process(COMMAND diff -u ${ts} ${copy} OUTPUT_VARIABLE difference)
        string(APPEND failed "${name} is not up to date with the sources (build the target "
                             "update_translations):\n${difference}\n")
    endif()
endforeach()
if(failed)
    message(FATAL_ERROR "${failed}")
endif()
message(STATUS "lupdate leaves ${TS_FILES} unchanged")
