#!/usr/bin/env bash
# Renders the window's three pages, the description dialog and the About box to PNG files in
# docs/screenshots/, on the offscreen platform (no display needed). Builds what is missing first.
#
#   scripts/screenshots.sh [OUTPUT_FOLDER]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=$top/build
output=${1:-$top/docs/screenshots}

if [[ ! -f $build_dir/CMakeCache.txt ]]; then
    "$top/scripts/install-packages.sh"
    cmake -S "$top" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build_dir" --target orva_screenshots -j"$(nproc)" >/dev/null

QT_QPA_PLATFORM=offscreen "$build_dir/tests/orva_screenshots" "$output" \
    2> >(grep -v -e "^QStandardPaths" -e "^This plugin does not support" >&2)
