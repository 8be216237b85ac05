#!/usr/bin/env bash
# Installs the Debian packages the tutor and its tests need, when missing.
# Usage: scripts/install-deps.sh run|test|arm64
set -euo pipefail

sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

packages=(cmake ninja-build ccache g++ qt6-base-dev qt6-base-dev-tools libgl-dev libfontconfig-dev fonts-liberation2 libx11-dev libxcb1-dev
          # the translations: lupdate and lrelease, and Qt's own texts in other languages
          qt6-tools-dev qt6-l10n-tools qt6-translations-l10n)
if [[ "${1:-run}" == "test" ]]; then
    packages+=(libgtest-dev libgmock-dev googletest libbenchmark-dev clang libclang-rt-14-dev
               xvfb xdotool x11-utils x11-apps imagemagick xauth
               # what the X server reports drawn, for the repaint check
               libxdamage-dev
               # every request the program sends, for the check at rest
               libxtst-dev
               # the Debian package and its checks; Wayland sessions
               dpkg-dev file lintian appstream desktop-file-utils man-db bsdextrautils
               weston qt6-wayland
               # a decimal-comma locale for the start-up's locale check, and the
               # Spanish locale the tutor is run in end to end
               locales
               # what a screen reader reads: the accessibility bus on a
               # private session bus, and pyatspi to read it
               at-spi2-core dbus python3-pyatspi)
fi
if [[ "${1:-run}" == "arm64" ]]; then
    # The cross build for Debian's arm64: the cross compiler, qemu to run
    # its programs, and the arm64 side of the libraries the build links
    # (Qt's code generators come from the host's qt6-base-dev-tools); the
    # package tools for its .deb.
    packages+=(g++-aarch64-linux-gnu qemu-user dpkg-dev file lintian
               qt6-base-dev:arm64 libgl-dev:arm64 libfontconfig-dev:arm64 libx11-dev:arm64 libxcb1-dev:arm64
               libgtest-dev:arm64 libgmock-dev:arm64 libxdamage-dev:arm64 libxtst-dev:arm64)
    if ! dpkg --print-foreign-architectures | grep -qx arm64; then
        $sudo dpkg --add-architecture arm64
        $sudo apt-get update -qq
    fi
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    # The arm64 libraries must come at the versions of the host's (Debian keeps
    # the two architectures of a library in step): installing them may bring the
    # host's up to date, but must never take a host package away.
    removed=$(apt-get -s install --no-install-recommends "${missing[@]}" | awk '$1 == "Remv" {print $2}')
    if [[ -n "$removed" ]]; then
        echo "Refusing to install ${missing[*]}: it would remove $(echo $removed)" >&2
        exit 1
    fi
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests start the program under de_DE.UTF-8, whose decimal comma shows
# whether anything reads numbers while the locale changes.
if [[ "${1:-run}" == "test" ]] && ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
    echo "Making the locale de_DE.UTF-8"
    $sudo localedef -i de_DE -c -f UTF-8 -A /usr/share/locale/locale.alias de_DE.UTF-8
fi

# The end-to-end run in Spanish starts the tutor with LANG=es_ES.UTF-8, a
# locale the C library must have.
if [[ "${1:-run}" == "test" ]] && ! locale -a 2>/dev/null | grep -qix 'es_ES\.utf-\?8'; then
    echo "Generating the locale es_ES.UTF-8"
    $sudo localedef -i es_ES -f UTF-8 es_ES.UTF-8
fi
