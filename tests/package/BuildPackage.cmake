# Builds the Debian package the way ./run.sh builds the program: the release
# preset, configured as on a machine that has only the packages the program
# needs (every package only the tests and benchmarks use is hidden from the
# configure), in a folder of its own; only what the package holds (the
# program, its data, its documents) is built, then CPack. So the package
# proves that the run path needs nothing of the tests'.
set(hidden)
foreach(package GTest benchmark Xdamage Xtst)
    list(APPEND hidden "-DCMAKE_DISABLE_FIND_PACKAGE_${package}=ON")
endforeach()
foreach(step
        "${CMAKE_COMMAND};--preset;release;-B;${BINARY_DIR};--no-warn-unused-cli;-DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON;${hidden}"
        "${CMAKE_COMMAND};--build;${BINARY_DIR};--target;pelora;pelora_data;pelora_docs")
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
