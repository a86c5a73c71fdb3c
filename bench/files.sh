#!/usr/bin/env bash
# Moving data: `orva combine` against `cat` over the same 8 inputs of 128 MiB (sizes not
# multiples of the 872-byte record), and `orva import` against `cp --preserve=timestamps` on a
# 1 GiB file.
#   bench/files.sh [BIN_DIR]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
bin=$(bench_bin_dir "${1:-}")
scratch=$(bench_scratch)
trap 'rm -rf "$scratch"' EXIT
export BENCH_RUNS=${BENCH_RUNS:-5}

mkdir -p "$scratch/Import" "$scratch/Export" "$scratch/out"
names=()
for i in $(seq 1 8); do
    name="in$i.dat"
    head -c $((128 * 1024 * 1024 + i * 101)) /dev/urandom > "$scratch/Import/$name"
    names+=("$name")
done
inputs=$(printf "$scratch/Import/%s " "${names[@]}")

echo "Combining 8 inputs of 128 MiB"
compare "orva combine vs cat" \
    "$bin/orva --workspace $scratch combine result.dat ${names[*]} --replace" \
    "cat $inputs > $scratch/out/cat.dat" \
    "rm -f $scratch/Export/result.dat $scratch/out/cat.dat; sync"
peak_memory "orva combine" "$bin/orva" --workspace "$scratch" combine result.dat "${names[@]}" --replace

head -c $((1024 * 1024 * 1024)) /dev/urandom > "$scratch/big.dat"
echo "Importing a file of 1 GiB"
compare "orva import vs cp --preserve=timestamps" \
    "$bin/orva --workspace $scratch import $scratch/big.dat --replace" \
    "cp --preserve=timestamps $scratch/big.dat $scratch/out/big.dat" \
    "rm -f $scratch/Import/big.dat $scratch/out/big.dat; sync"
peak_memory "orva import" "$bin/orva" --workspace "$scratch" import "$scratch/big.dat" --replace
