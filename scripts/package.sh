#!/usr/bin/env bash
# Makes the packages of ORVA File Manager: a Debian package that installs the programs under
# /usr, and a portable bundle (.tar.gz) whose programs keep their workspace beside themselves.
#
#   scripts/package.sh [BUILD_DIR]
#
# Without BUILD_DIR it builds a release build without the tests into build-package/; with it,
# it packages that (configured) build. The packages are left in the build folder:
#   BUILD_DIR/orvamgr_VERSION_ARCH.deb            sudo apt install ./BUILD_DIR/orvamgr_*.deb
#   BUILD_DIR/orvamgr-VERSION-portable-Linux.tar.gz
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${1:-$top/build-package}

"$top/scripts/install-packages.sh"
if [[ $# -eq 0 ]]; then
    cmake -S "$top" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DORVA_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build_dir" -j"$(nproc)"
rm -f "$build_dir"/orvamgr_*.deb "$build_dir"/orvamgr-*-portable-*.tar.gz
(cd "$build_dir" && cpack >/dev/null)
echo "Packages in $build_dir:"
ls -1 "$build_dir"/orvamgr_*.deb "$build_dir"/orvamgr-*-portable-*.tar.gz
