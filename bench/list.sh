#!/usr/bin/env bash
# Listing the Import folder: `orva list imported` against `ls -l` on the same folder of 10,000
# files, whose description store holds 10,000 descriptions.
#   bench/list.sh [BIN_DIR]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
bin=$(bench_bin_dir "${1:-}")
scratch=$(bench_scratch)
trap 'rm -rf "$scratch"' EXIT
count=${BENCH_FILES:-10000}

make_listing_workspace "$scratch" "$count"

echo "Listing $count files with $count descriptions"
compare "orva list imported vs ls -l" \
    "$bin/orva --workspace $scratch list imported" "ls -l $scratch/Import"
peak_memory "orva list imported" "$bin/orva" --workspace "$scratch" list imported
peak_memory "ls -l" ls -l "$scratch/Import"
