# Installs the build in BUILD_DIR into PREFIX and checks what landed there:
# the program with its data in one folder, a link in bin/, the desktop entry,
# the AppStream metadata, the icons, the manual page and the copyright; the
# init script only in its compiled form.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()

set(app "${PREFIX}/lib/pelora")
set(failures "")
foreach(path "${app}/pelora" "${app}/pelora.ac8" "${app}/dat/zub_init.dat"
             "${PREFIX}/bin/pelora" "${PREFIX}/share/applications/pelora.desktop"
             "${PREFIX}/share/metainfo/example.hobbeck.tollivar.metainfo.xml"
             "${PREFIX}/share/man/man6/pelora.6.gz"
             "${PREFIX}/share/doc/pelora/copyright" "${PREFIX}/share/doc/pelora/changelog.gz")
    if(NOT EXISTS "${path}")
        string(APPEND failures "missing: ${path}\n")
    endif()
endforeach()
foreach(size 16 24 32 48 64 128 256)
    set(icon "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/pelora.png")
    if(NOT EXISTS "${icon}")
        string(APPEND failures "missing icon: ${icon}\n")
    endif()
endforeach()
file(GLOB_RECURSE texts "${PREFIX}/*zub_init.txt")
if(texts)
    string(APPEND failures "the text form of the init script was installed: ${texts}\n")
endif()

# The link in bin/ leads to the program in its own folder, where the data are.
if(EXISTS "${PREFIX}/bin/pelora")
    file(REAL_PATH "${PREFIX}/bin/pelora" target)
    file(REAL_PATH "${app}/pelora" program)
    if(NOT IS_SYMLINK "${PREFIX}/bin/pelora" OR NOT target STREQUAL program)
        string(APPEND failures "bin/pelora does not lead to ${program} (it leads to ${target})\n")
    endif()
endif()

# The desktop entry: a [Desktop Entry] group with the keys a menu needs.
set(desktop "${PREFIX}/share/applications/pelora.desktop")
if(EXISTS "${desktop}")
    file(STRINGS "${desktop}" lines ENCODING UTF-8)
    list(GET lines 0 first)
    if(NOT first STREQUAL "[Desktop Entry]")
        string(APPEND failures "the desktop entry does not begin with [Desktop Entry]\n")
    endif()
    foreach(expected "Type=Application" "Name=Tollivar" "Exec=pelora" "Icon=pelora")
        list(FIND lines "${expected}" at)
        if(at LESS 0)
            string(APPEND failures "the desktop entry has no line ${expected}\n")
        endif()
    endforeach()
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "^(\\[.*\\]|#.*|[A-Za-z0-9-]+(\\[[^]]+\\])?=.*|)$")
            string(APPEND failures "not a desktop entry line: ${line}\n")
        endif()
    endforeach()
    find_program(validate desktop-file-validate)
    if(validate)
        execute_process(COMMAND ${validate} "${desktop}" RESULT_VARIABLE valid OUTPUT_VARIABLE says ERROR_VARIABLE says)
        if(NOT valid EQUAL 0)
            string(APPEND failures "desktop-file-validate: ${says}\n")
        endif()
    endif()
endif()

if(failures)
    message(FATAL_ERROR "${failures}")
endif()
message(STATUS "installed into ${PREFIX}: program, data, link, desktop entry, metadata, icons and documents")
