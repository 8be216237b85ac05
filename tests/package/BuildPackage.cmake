# Builds the Debian package from the release build: only what the package
# holds (the program, its data, its documents), then CPack. The release
# tests are not built for it; installing does not wait for them.
foreach(step
        "${CMAKE_COMMAND};--preset;release;-DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON"
        "${CMAKE_COMMAND};--build;--preset;release;--target;pelora;pelora_data;pelora_docs")
    execute_process(COMMAND ${step} WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "failed (${result}): ${step}")
    endif()
endforeach()
file(GLOB old "${BINARY_DIR}/pelora_*.deb")
if(old)
    file(REMOVE ${old})
endif()
execute_process(COMMAND "${CPACK}" -G DEB WORKING_DIRECTORY "${BINARY_DIR}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cpack failed (${result})")
endif()
file(GLOB made "${BINARY_DIR}/pelora_*.deb")
list(LENGTH made count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one package in ${BINARY_DIR}, found: ${made}")
endif()
message(STATUS "package: ${made}")
