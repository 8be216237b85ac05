#!/usr/bin/env bash
# Proves the tutor on Debian's arm64 from an x86-64 machine: a release build
# with the cross compiler against Debian's arm64 Qt, the tests of the parts
# below the window run under qemu, and the arm64 Debian package from the same
# packaging, which lintian must accept without an error or a warning.
# Usage: scripts/cross-arm64.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh arm64
if command -v ccache >/dev/null; then
    export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}" CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
    # The debug information names the build folder, and ccache would hash it:
    # every other clone would then miss the cache.
    export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
fi
cmake --preset arm64 >/dev/null
TIMEFORMAT="cross-arm64.sh: the arm64 build took %0R s (processor time %0U s user, %0S s system)"
time cmake --build --preset arm64

# What was built is arm64's, or the rest proves nothing.
file -L build/arm64/app/pelora | grep -q "ARM aarch64" || { echo "build/arm64/app/pelora is not an arm64 program" >&2; exit 1; }

# The package: dpkg-shlibdeps reads the arm64 libraries' dependencies.
rm -f build/arm64/pelora_*.deb
(cd build/arm64 && DEB_HOST_ARCH=arm64 cpack -G DEB >/dev/null)
debs=(build/arm64/pelora_*_arm64.deb)
[[ -f "${debs[0]}" ]] || { echo "no arm64 package in build/arm64" >&2; exit 1; }
echo "arm64 package: ${debs[0]} ($(dpkg-deb -f "${debs[0]}" Architecture), depends: $(dpkg-deb -f "${debs[0]}" Depends))"
lintian --tag-display-limit 0 --fail-on error,warning "${debs[0]}"
echo "lintian accepts ${debs[0]}"

# The tests that start the built tools (zubc, ac8tool) as programs of their
# own are left out (ac8tool's are not even built there, zubc's by name in the preset): qemu runs one program, and one it starts
# would need the kernel's binfmt registration, which a container may lack.
ctest --preset arm64
