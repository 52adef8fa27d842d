#!/usr/bin/env bash
# Starts Tarvos on a fresh copy of the demo station. Argument: the build folder.
set -euo pipefail
build=$1
station=$(mktemp -d /tmp/tarvos-demo-XXXXXX)
echo "Demo station: $station"
export HOME=$station/home XDG_CONFIG_HOME=$station/home/.config XDG_DATA_HOME=$station/home/.local/share
export TEMLOR_DRIVES=$station/drives TEMLOR='c:\temlor.ini'
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$TEMLOR_DRIVES"
if [ -d "$build/demo/station" ]; then
    cp -a "$build/demo/station/." "$station/"
fi
# Without a display (and without a chosen Qt platform) the demo runs on a virtual one.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ] &&
   command -v xvfb-run >/dev/null; then
    exec xvfb-run -a "$build/bin/tarvos"
fi
exec "$build/bin/tarvos"
