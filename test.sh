#!/usr/bin/env bash
# Sets everything up (packages, build) and runs the whole test suite.
#   ./test.sh              the normal build, in build/
#   ./test.sh --sanitize   with AddressSanitizer and UndefinedBehaviorSanitizer, in build-asan/
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$top/scripts/setup.sh" "$@"
build_dir="$top/build"
if [[ ${1:-} == --sanitize ]]; then
    build_dir="$top/build-asan"
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
fi
cd "$build_dir"
ctest --output-on-failure -j"$(nproc)"
