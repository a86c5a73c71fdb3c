#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang, AddressSanitizer and UndefinedBehaviorSanitizer,
# replays their seed corpora (fuzz/corpus/NAME), then fuzzes each target for a while.
#
#   scripts/fuzz.sh                  60 seconds a target (what CI runs)
#   scripts/fuzz.sh --long           30 minutes a target (ORVA_LONG_TESTS=1 does the same)
#   FUZZ_SECONDS=N scripts/fuzz.sh   N seconds a target
#
# The build goes to build-fuzz/. Inputs that the fuzzer finds go to build-fuzz/corpus/NAME, never
# into the repository; an input that fails is kept in build-fuzz/artifacts/ and the script fails.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${FUZZ_SECONDS:-60}
if [[ ${1:-} == --long || ${ORVA_LONG_TESTS:-} == 1 ]]; then
    seconds=${FUZZ_SECONDS:-1800}
fi

"$top/scripts/install-packages.sh"
build=$top/build-fuzz
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DORVA_FUZZ=ON -DORVA_SANITIZE=ON -DORVA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target fuzzers -j"$(nproc)"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The store fuzzer writes its store here: in memory where the machine offers it, as every write
# of the store waits for its bytes to reach the disk.
if [[ -d /dev/shm && -w /dev/shm ]]; then
    ORVA_FUZZ_DIR=$(mktemp -d -p /dev/shm)
else
    ORVA_FUZZ_DIR=$(mktemp -d)
fi
export ORVA_FUZZ_DIR
trap 'rm -rf "$ORVA_FUZZ_DIR"' EXIT
mkdir -p "$build/artifacts"

for fuzzer in $(find "$build/fuzz" -maxdepth 1 -name 'fuzz_*' -type f -executable | sort); do
    name=$(basename "$fuzzer")
    seeds=$top/fuzz/corpus/$name
    found=$build/corpus/$name
    mkdir -p "$found"
    echo "== $name: replaying the $(find "$seeds" -type f | wc -l) seeds =="
    "$fuzzer" "$seeds"/* 2>"$build/$name.replay.log" || {
        cat "$build/$name.replay.log" >&2
        exit 1
    }
    echo "== $name: fuzzing for $seconds seconds =="
    "$fuzzer" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$name-" "$found" "$seeds" 2>"$build/$name.log" || {
        tail -n 60 "$build/$name.log" >&2
        exit 1
    }
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$name.log")
    echo "fuzz: $name: $runs executions in $seconds seconds, no failure"
done
