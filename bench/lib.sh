# Shared helpers of the benchmark scripts (sourced, not run).

# The folder of the built programs: the first argument, else build/bin.
bench_bin_dir() {
    local top
    top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    local dir=${1:-$top/build/bin}
    if [[ ! -x $dir/orva ]]; then
        echo "No orva program in $dir; build first (scripts/setup.sh)." >&2
        exit 1
    fi
    (cd "$dir" && pwd)
}

# A scratch folder on the same disk as the build (not a memory file system), removed on exit.
bench_scratch() {
    local top
    top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    mkdir -p "$top/build/bench-scratch"
    mktemp -d "$top/build/bench-scratch/run.XXXXXX"
}

# compare NAME OURS THEIRS [PREPARE]: runs both commands alternately with hyperfine and prints
# the ratio of their mean times (ours / theirs).
compare() {
    local name=$1 ours=$2 theirs=$3 prepare=${4:-true}
    local json
    json=$(mktemp)
    hyperfine --style none --warmup 1 --runs "${BENCH_RUNS:-10}" --prepare "$prepare" \
        --export-json "$json" "$ours" "$theirs" >/dev/null
    python3 - "$json" "$name" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
ours, theirs = results[0], results[1]
print(f"{sys.argv[2]}: ratio {ours['mean'] / theirs['mean']:.2f} "
      f"(ours {ours['mean']*1000:.1f} ms ± {ours['stddev']*1000:.1f}, "
      f"reference {theirs['mean']*1000:.1f} ms ± {theirs['stddev']*1000:.1f}, "
      f"{len(ours['times'])} runs each)")
PY
    rm -f "$json"
}

# peak_memory NAME COMMAND...: prints the command's peak resident memory.
peak_memory() {
    local name=$1
    shift
    local report kib
    report=$(mktemp)
    /usr/bin/time -f '%M' -o "$report" "$@" >/dev/null 2>&1
    kib=$(tail -n 1 "$report")
    rm -f "$report"
    echo "$name: peak resident memory $((kib / 1024)) MiB ($kib KiB)"
}
