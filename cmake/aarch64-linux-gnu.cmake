# The cross build for Debian's arm64 on an x86-64 Debian (scripts/cross-arm64.sh
# installs what it needs): Debian's cross compiler, the arm64 libraries from
# the multiarch folders, Qt's code generators of the host (they are the same
# for every processor), and qemu to run what the build and the tests run.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
find_program(PELORA_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PELORA_QEMU_AARCH64})
# Libraries found through pkg-config (fontconfig) must be the arm64 ones.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
# The package is for arm64, whatever the machine that builds it.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
# lupdate and lrelease are the host's too, found where the host's Qt keeps
# their CMake package: Debian's arm64 side of Qt's tools would install the
# same programs over the host's.
set(Qt6LinguistTools_DIR /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake/Qt6LinguistTools CACHE PATH
    "Qt's translation tools of the host")
