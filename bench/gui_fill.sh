#!/usr/bin/env bash
# Filling the window's imported list with 10,000 files against the core listing of the same
# folder (10,000 descriptions in the store), measured side by side in one process on the
# offscreen platform.
#   bench/gui_fill.sh [BIN_DIR]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
bin=$(bench_bin_dir "${1:-}")
program=$(bench_program "$bin" orva_bench_gui_fill)
scratch=$(bench_scratch)
trap 'rm -rf "$scratch"' EXIT
count=${BENCH_FILES:-10000}

make_listing_workspace "$scratch" "$count"

QT_QPA_PLATFORM=offscreen "$program" "$scratch" "${BENCH_RUNS:-10}" 2> >(grep -v -e "^QStandardPaths" -e "^This plugin does not support" >&2)
