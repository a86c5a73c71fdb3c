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

mkdir -p "$scratch/Import" "$scratch/Export"
python3 - "$scratch" "$count" <<'PY'
import os, sys
folder, count = sys.argv[1], int(sys.argv[2])
with open(os.path.join(folder, "ORVAMGR.INI"), "w", newline="\r\n") as store:
    store.write("[Imported]\n")
    for i in range(count):
        name = f"DATA{i:05d}.DAT"
        with open(os.path.join(folder, "Import", name), "wb") as f:
            f.write(b"r" * (872 * (i % 7)))
        store.write(f"{name}=Description of data file number {i}\n")
PY

echo "Listing $count files with $count descriptions"
compare "orva list imported vs ls -l" \
    "$bin/orva --workspace $scratch list imported" "ls -l $scratch/Import"
peak_memory "orva list imported" "$bin/orva" --workspace "$scratch" list imported
peak_memory "ls -l" ls -l "$scratch/Import"
