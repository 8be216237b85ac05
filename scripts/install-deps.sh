#!/usr/bin/env bash
# Installs the Debian packages the tutor and its tests need, when missing.
# Usage: scripts/install-deps.sh run|test
set -euo pipefail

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

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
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
