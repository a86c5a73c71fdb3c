#!/usr/bin/env bash
# Copying a file: `orva copy` against `cp` on the same 1 GiB file, and `orva copy --expand` on
# the same SZDD-compressed file against libmspack's own extraction (the build's
# bench/szdd-reference, beside BIN_DIR) and against `msexpand`; peak memory of orva at two sizes.
#   bench/copy.sh [BIN_DIR]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
bin=$(bench_bin_dir "${1:-}")
reference=$bin/../bench/szdd-reference
scratch=$(bench_scratch)
trap 'rm -rf "$scratch"' EXIT
size_mib=${BENCH_COPY_MIB:-1024}
packed_mib=${BENCH_EXPAND_MIB:-40}

head -c "${size_mib}M" /dev/urandom >"$scratch/source"
head -c 1M /dev/urandom >"$scratch/small"
sync

echo "As-is copy of a file of $size_mib MiB"
compare "orva copy vs cp" \
    "$bin/orva copy $scratch/source $scratch/copy" "cp $scratch/source $scratch/copy" \
    "rm -f $scratch/copy; sync"
rm -f "$scratch/copy"
peak_memory "orva copy, $size_mib MiB" "$bin/orva" copy "$scratch/source" "$scratch/copy"
rm -f "$scratch/copy"
peak_memory "orva copy, 1 MiB" "$bin/orva" copy "$scratch/small" "$scratch/copy"
rm -f "$scratch/copy"
peak_memory "cp, $size_mib MiB" cp "$scratch/source" "$scratch/copy"
rm -f "$scratch/copy"

# Records of text and numbers compress about as data files do; mscompress names its output
# after the input with "_" appended.
python3 - "$scratch/records" "$packed_mib" <<'PY'
import random, sys
path, mib = sys.argv[1], int(sys.argv[2])
rng = random.Random(872)
with open(path, "wb") as out:
    written = 0
    while written < mib << 20:
        record = (f"{rng.randrange(10**8):08d};ORVA;{rng.choice(['N', 'S', 'E', 'W'])};"
                  f"{rng.random():.6f};").encode().ljust(872, b" ")
        out.write(record)
        written += len(record)
PY
mscompress "$scratch/records"
echo "Expand copy of $(($(stat -c %s "$scratch/records_") >> 20)) MiB compressed," \
    "$(($(stat -c %s "$scratch/records") >> 20)) MiB expanded"
if [[ -x $reference ]]; then
    compare "orva copy --expand vs libmspack's own extraction" \
        "$bin/orva copy --expand $scratch/records_ $scratch/expanded" \
        "$reference $scratch/records_ $scratch/expanded" \
        "rm -f $scratch/expanded; sync"
else
    echo "No $reference: the comparison with libmspack's own extraction is left out"
fi
# msexpand writes a byte at a time, so a few runs suffice.
BENCH_RUNS=${BENCH_MSEXPAND_RUNS:-3} compare "orva copy --expand vs msexpand" \
    "$bin/orva copy --expand $scratch/records_ $scratch/expanded" \
    "msexpand < $scratch/records_ > $scratch/expanded" \
    "rm -f $scratch/expanded; sync"
rm -f "$scratch/expanded"
"$bin/orva" copy --expand "$scratch/records_" "$scratch/expanded"
cmp -s "$scratch/records" "$scratch/expanded" || { echo "expanded copy differs" >&2; exit 1; }
rm -f "$scratch/expanded"
peak_memory "orva copy --expand" "$bin/orva" copy --expand "$scratch/records_" "$scratch/expanded"
