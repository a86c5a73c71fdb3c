#!/usr/bin/env bash
# How the window keeps repainting during a long combine: the window combines large inputs (4 of
# 512 MiB by default) while it is asked to repaint every 10 ms, and the longest time between two
# repaints is reported (the target: 100 ms at most), beside the copy of one input alone, measured
# side by side in one process on the offscreen platform.
#   bench/gui_combine.sh [BIN_DIR]
#   BENCH_INPUTS=N BENCH_INPUT_MIB=M BENCH_RUNS=R bench/gui_combine.sh
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
bin=$(bench_bin_dir "${1:-}")
program=$(bench_program "$bin" orva_bench_gui_combine)
scratch=$(bench_scratch)
trap 'rm -rf "$scratch"' EXIT
inputs=${BENCH_INPUTS:-4}
mib=${BENCH_INPUT_MIB:-512}

mkdir -p "$scratch/Import" "$scratch/Export"
for ((i = 1; i <= inputs; ++i)); do
    head -c $((mib * 1024 * 1024)) /dev/urandom >"$(printf '%s/Import/INPUT%02d.DAT' "$scratch" "$i")"
done

QT_QPA_PLATFORM=offscreen "$program" "$scratch" "${BENCH_RUNS:-5}" 2> >(grep -v -e "^QStandardPaths" -e "^This plugin does not support" >&2)
