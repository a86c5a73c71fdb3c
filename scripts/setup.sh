#!/usr/bin/env bash
# Sets up a Debian 12 machine for ORVA File Manager and builds it:
# installs the Debian packages the build needs when they are missing, configures and builds.
#
#   scripts/setup.sh [--sanitize]
#
# The build goes to build/ (build-asan/ with --sanitize, which builds with AddressSanitizer and
# UndefinedBehaviorSanitizer).
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
sanitize=OFF
build_dir=$top/build
if [[ ${1:-} == --sanitize ]]; then
    sanitize=ON
    build_dir=$top/build-asan
fi

"$top/scripts/install-packages.sh"

cmake -S "$top" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVA_SANITIZE=$sanitize >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
echo "Built into $build_dir/bin"
