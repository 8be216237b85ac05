#!/usr/bin/env bash
# Installs the Debian packages the tutor and its tests need, when missing.
# Usage: scripts/install-deps.sh run|test|arm64
set -euo pipefail

sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

packages=(cmake ninja-build ccache g++ qt6-base-dev qt6-base-dev-tools libgl-dev libfontconfig-dev fonts-liberation2 libx11-dev libxcb1-dev)
if [[ "${1:-run}" == "test" ]]; then
    packages+=(libgtest-dev libgmock-dev googletest libbenchmark-dev clang libclang-rt-14-dev
               xvfb xdotool x11-utils x11-apps imagemagick xauth
               # what the X server reports drawn, for the repaint check
               libxdamage-dev
               # every request the program sends, for the check at rest
               libxtst-dev
               # the Debian package and its checks; Wayland sessions
               dpkg-dev file lintian appstream desktop-file-utils man-db bsdextrautils
               weston qt6-wayland)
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
[[ ${#missing[@]} -eq 0 ]] && exit 0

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
