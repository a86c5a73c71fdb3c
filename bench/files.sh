#!/usr/bin/env bash
# Moving data, each row against the safe peer that a careful shell script would use: write a
# temporary name, then `mv` it onto the target. Import, combine and Save As write a new target
# and replace an existing target of the same size (Save As never replaces: its dialog asks and
# the copy then refuses, so it has the new-target row alone). Combining reads 8 inputs of
# 128 MiB (sizes not multiples of the 872-byte record); importing and saving move 1 GiB.
# A replacing run waits while the disk takes the new gigabyte, and how fast it does so varies
# from run to run by half for both sides alike: hence many runs by default.
#   bench/files.sh [BIN_DIR]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
bin=$(bench_bin_dir "${1:-}")
scratch=$(bench_scratch)
trap 'rm -rf "$scratch"' EXIT
export BENCH_RUNS=${BENCH_RUNS:-21}
orva="$bin/orva --workspace $scratch"

mkdir -p "$scratch/Import" "$scratch/Export" "$scratch/out"
names=()
for i in $(seq 1 8); do
    name="in$i.dat"
    head -c $((128 * 1024 * 1024 + i * 101)) /dev/urandom > "$scratch/Import/$name"
    names+=("$name")
done
inputs=$(printf "$scratch/Import/%s " "${names[@]}")
head -c $((1024 * 1024 * 1024)) /dev/urandom > "$scratch/big.dat"
out=$scratch/out

echo "Combining 8 inputs of 128 MiB"
compare "combine, new result: orva combine vs cat > tmp && mv" \
    "$orva combine result.dat ${names[*]}" \
    "cat $inputs > $out/tmp && mv $out/tmp $out/cat.dat" \
    "rm -f $scratch/Export/result.dat $out/cat.dat; sync"
# A replacing run leaves a result of the same size for the next one to replace.
compare "combine, replacing: orva combine --replace vs cat > tmp && mv" \
    "$orva combine result.dat ${names[*]} --replace" \
    "cat $inputs > $out/tmp && mv $out/tmp $out/cat.dat" \
    "sync"
peak_memory "orva combine" $orva combine result.dat "${names[@]}" --replace

echo "Importing a file of 1 GiB"
compare "import, new name: orva import vs cp --preserve=timestamps tmp && mv" \
    "$orva import $scratch/big.dat" \
    "cp --preserve=timestamps $scratch/big.dat $out/tmp && mv $out/tmp $out/big.dat" \
    "rm -f $scratch/Import/big.dat $out/big.dat; sync"
compare "import, replacing: orva import --replace vs cp --preserve=timestamps tmp && mv" \
    "$orva import $scratch/big.dat --replace" \
    "cp --preserve=timestamps $scratch/big.dat $out/tmp && mv $out/tmp $out/big.dat" \
    "sync"
peak_memory "orva import" $orva import "$scratch/big.dat" --replace

echo "Saving a copy of an imported file of 1 GiB"
compare "save, new file: orva save vs cp tmp && mv" \
    "$orva save imported big.dat $out/saved.dat" \
    "cp $scratch/Import/big.dat $out/tmp && mv $out/tmp $out/copy.dat" \
    "rm -f $out/saved.dat $out/copy.dat; sync"
