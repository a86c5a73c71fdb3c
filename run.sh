#!/usr/bin/env bash
# Sets everything up (packages, build) and starts ORVA File Manager.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$top/scripts/setup.sh"
program="$top/build/bin/orvamgr"
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    cat >&2 <<MSG
There is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the window cannot open.
The program is built. To run it anyway, start it under a virtual display:
    xvfb-run -a $program
or log in to a desktop session and run: $program
MSG
    exit 1
fi
exec "$program" "$@"
