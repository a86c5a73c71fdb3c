#!/usr/bin/env bash
# Checks a build's installation and packages the way a user meets them:
#   - installs into a temporary prefix and runs the installed orva and window program with a
#     temporary HOME: the workspace appears in the user's data folder, and nothing is written
#     beside the installed programs;
#   - validates the desktop entry and the metadata, and renders the manual pages;
#   - makes the packages: the Debian package must hold the installed files and declare its
#     runtime dependencies; the portable bundle, unpacked elsewhere, keeps its workspace
#     beside itself.
#
#   scripts/check-install.sh [BUILD_DIR]     (default: build/, built already)
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=$(cd "${1:-$top/build}" && pwd)
work=$(mktemp -d /tmp/orva-install.XXXXXX)
window=
cleanup() {
    [[ -n $window ]] && kill "$window" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "check-install: $*" >&2
    exit 1
}
# Runs a command with HOME set to $1 and no workspace or data folder set from outside.
as_user_with_home() {
    local home=$1
    shift
    mkdir -p "$home"
    env -u XDG_DATA_HOME -u ORVA_WORKSPACE HOME="$home" LANG=C.UTF-8 "$@"
}

echo "-- the installation under a prefix"
prefix=$work/prefix
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
programs_before=$(ls -A "$prefix/bin")

home=$work/home
workspace=$home/.local/share/orvamgr
head -c 1744 /dev/zero >"$work/JAN.DAT"
as_user_with_home "$home" "$prefix/bin/orva" import "$work/JAN.DAT" --description January
as_user_with_home "$home" "$prefix/bin/orva" combine Q1.DAT JAN.DAT >/dev/null
[[ $(cat "$workspace/Export/Q1.DAT" | wc -c) -eq 1744 ]] || fail "orva did not combine in $workspace"
# The store's lines end in CR LF.
tr -d '\r' <"$workspace/ORVAMGR.INI" | grep -qx 'JAN.DAT=January' || fail "no description in $workspace"

# The window program on a fresh account makes its workspace at start.
window_home=$work/window-home
mkdir -p "$window_home"
# Started directly, not through a function, so that $! is the program itself.
env -u XDG_DATA_HOME -u ORVA_WORKSPACE HOME="$window_home" QT_QPA_PLATFORM=offscreen \
    "$prefix/bin/orvamgr" >"$work/window.log" 2>&1 &
window=$!
for _ in $(seq 100); do
    [[ -d $window_home/.local/share/orvamgr/Export ]] && break
    kill -0 "$window" 2>/dev/null || break
    sleep 0.2
done
[[ -d $window_home/.local/share/orvamgr/Export ]] ||
    fail "the window program made no workspace in $window_home/.local/share/orvamgr: $(cat "$work/window.log")"
kill -0 "$window" 2>/dev/null || fail "the window program ended at start: $(cat "$work/window.log")"
kill "$window"
wait "$window" 2>/dev/null || true
window=
[[ $(ls -A "$prefix/bin") == "$programs_before" ]] ||
    fail "files were written beside the installed programs: $(ls -A "$prefix/bin" | tr '\n' ' ')"

echo "-- the files for the desktop and the manual pages"
desktop_entries=("$prefix"/share/applications/*.desktop)
[[ ${#desktop_entries[@]} -eq 1 ]] || fail "expected one desktop entry"
app_id=$(basename "${desktop_entries[0]}" .desktop)
desktop-file-validate "${desktop_entries[0]}"
[[ -f $prefix/share/icons/hicolor/scalable/apps/$app_id.svg ]] || fail "no icon $app_id.svg"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >/dev/null ||
    appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml"
for page in orva orvamgr; do
    warnings=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/$page.1" 2>&1 >"$work/$page.txt")
    [[ -z $warnings ]] || fail "the manual page $page.1 renders with warnings: $warnings"
    grep -q '^NAME' "$work/$page.txt" || fail "the manual page $page.1 does not render"
done
bash -n "$prefix/share/bash-completion/completions/orva"

echo "-- the packages"
rm -f "$build_dir"/orvamgr_*.deb "$build_dir"/orvamgr-*-portable-*.tar.gz
(cd "$build_dir" && cpack >/dev/null 2>"$work/cpack.log") || fail "cpack failed: $(cat "$work/cpack.log")"
deb=("$build_dir"/orvamgr_*.deb)
dpkg-deb -c "${deb[0]}" | awk '{ print $6 }' >"$work/deb-files"
for file in bin/orva bin/orvamgr share/orvamgr/ORVAMAN.HLP "share/applications/$app_id.desktop" \
    "share/icons/hicolor/scalable/apps/$app_id.svg" "share/metainfo/$app_id.metainfo.xml" \
    share/man/man1/orva.1 share/man/man1/orvamgr.1 share/bash-completion/completions/orva; do
    grep -qx "./usr/$file" "$work/deb-files" || fail "the Debian package lacks /usr/$file"
done
depends=$(dpkg-deb -f "${deb[0]}" Depends)
for package in libqt6widgets6 libicu72 libmspack0 qt6-qpa-plugins; do
    [[ $depends == *"$package"* ]] || fail "the Debian package does not depend on $package: $depends"
done

bundle=("$build_dir"/orvamgr-*-portable-*.tar.gz)
mkdir "$work/elsewhere"
tar -xzf "${bundle[0]}" -C "$work/elsewhere"
portable=("$work"/elsewhere/orvamgr-*)
bundle_home=$work/bundle-home
as_user_with_home "$bundle_home" "${portable[0]}/orva" list imported >/dev/null
[[ -d ${portable[0]}/Import && -d ${portable[0]}/Export ]] ||
    fail "the portable bundle keeps no workspace beside itself"
[[ -z $(ls -A "$bundle_home") ]] || fail "the portable bundle wrote into the home folder"
echo "-- installation and packages are fine: $(basename "${deb[0]}"), $(basename "${bundle[0]}")"
