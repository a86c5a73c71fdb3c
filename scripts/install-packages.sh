#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing, packaging and benchmarking need, when
# missing.
# Runs apt-get directly as root, else through sudo.
set -euo pipefail

packages=(
    cmake g++ make pkg-config            # build tools
    qt6-base-dev libgl-dev               # Qt 6 Core, Gui, Widgets, Test
    libicu-dev                           # collation of file names
    libmspack-dev                        # expansion of compressed (SZDD) files
    mscompress                           # makes compressed test files
    clang libclang-rt-14-dev             # fuzzing with libFuzzer
    xvfb xauth                           # running the window program without a display
    hyperfine time                       # benchmarks
    fonts-dejavu-core                    # a font for the window and its screenshots
    dpkg-dev file                        # the Debian package's library dependencies
    desktop-file-utils appstream man-db  # checks of the installed desktop entry, metadata, manual
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
    sudo=()
elif command -v sudo >/dev/null; then
    sudo=(sudo)
else
    echo "These Debian packages are missing and this user cannot install them: ${missing[*]}" >&2
    echo "Install them as root (apt-get install ${missing[*]}) and run this again." >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
