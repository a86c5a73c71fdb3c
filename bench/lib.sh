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

# bench_program BIN_DIR NAME: the build's benchmark program NAME (beside BIN_DIR, in bench/).
bench_program() {
    local program=$1/../bench/$2
    if [[ ! -x $program ]]; then
        echo "No $program; build first (scripts/setup.sh)." >&2
        exit 1
    fi
    echo "$program"
}

# A scratch folder on the same disk as the build (not a memory file system), removed on exit.
bench_scratch() {
    local top
    top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    mkdir -p "$top/build/bench-scratch"
    mktemp -d "$top/build/bench-scratch/run.XXXXXX"
}

# make_listing_workspace FOLDER COUNT: a workspace whose Import folder holds COUNT data files
# and whose description store holds a description for each.
make_listing_workspace() {
    mkdir -p "$1/Import" "$1/Export"
    python3 - "$1" "$2" <<'PY'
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
}

# compare NAME OURS THEIRS [PREPARE]: runs both commands by turns, PREPARE before each run, so
# that a change in the machine's load or cache weighs on both alike; prints the ratios
# (ours / theirs) of the median, the mean and the fastest wall-clock time. Where a disk takes
# written data sometimes fast and sometimes slowly, runs fall into two groups for both sides
# alike; the median then depends on how many slow runs each side drew, and the fastest runs
# and the means say more.
compare() {
    local name=$1 ours=$2 theirs=$3 prepare=${4:-true} runs=${BENCH_RUNS:-10} times
    times=$(mktemp)
    eval "$prepare"
    eval "$ours" >/dev/null # warm-up, for both
    eval "$prepare"
    eval "$theirs" >/dev/null
    for ((i = 0; i < runs; ++i)); do
        for command in "$ours" "$theirs"; do
            eval "$prepare"
            local start=$EPOCHREALTIME
            eval "$command" >/dev/null
            echo "$command|$start|$EPOCHREALTIME" >>"$times"
        done
    done
    python3 - "$times" "$name" "$ours" <<'PY'
import statistics, sys
times = {}
for line in open(sys.argv[1]):
    command, start, end = line.rstrip("\n").rsplit("|", 2)
    times.setdefault(command, []).append(float(end) - float(start))
ours = times.pop(sys.argv[3])
theirs = next(iter(times.values()))
med = lambda t: statistics.median(t) * 1000
mean = lambda t: statistics.mean(t) * 1000
print(f"{sys.argv[2]}: ratio {med(ours) / med(theirs):.2f} of medians, "
      f"{mean(ours) / mean(theirs):.2f} of means, {min(ours) / min(theirs):.2f} of fastest runs "
      f"(ours median {med(ours):.1f} ms, reference median {med(theirs):.1f} ms, "
      f"{len(ours)} alternate runs each)")
PY
    rm -f "$times"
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
