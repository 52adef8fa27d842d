#!/usr/bin/env bash
# Starts Tarvos on a fresh copy of the demo station. Argument: the build folder.
#
# With a display the program waits for its user. Without one (neither DISPLAY nor WAYLAND_DISPLAY, and no Qt
# platform chosen other than "offscreen") nobody could answer it, so the demo walks through the set-up by
# itself through the build of the program with its test driver (tarvos_driven): the transfer-directory medium,
# the station's transfer folder, "Weiter". It prints each step, the restored files and the exit code, saves a
# picture of each page into the build folder (demo/screenshots), and ends with the program's exit code.
#
# The station is removed when the demo ends. A caller that drives the program itself (TARVOS_TEST_DRIVER set)
# gets that build as it is and the station to look at afterwards: it removes the station itself.
#
# The central computer waits on the simulated ISDN line: as soon as the program uses the line (the medium
# "ISDN"), the partner program calls it from a station of its own and sends the demo's archive. Its log goes to
# partner/zentrale.log in the demo station; it ends with the demo.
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
tarvos=$build/bin/tarvos
driven=$build/bin/tarvos_driven

# ---- the central computer on the simulated ISDN line ------------------------------------------------------
# The program answers under number 300, the partner program calls from 100; they meet at the station's exchange,
# whose socket appears when the program first uses the line. The partner program keeps dialling until the program
# takes its call (for an hour at most): a call that finds nobody listening ends at once, and the next one follows
# after the pause of 3 seconds (over once more than 3 whole seconds have passed). Then it sends its archive and
# ends. Whatever runs as this process (the script, or the program it becomes) ends the partner program when it ends.
export TARVOS_CAPI_EXCHANGE=$station/capi.sock TARVOS_CAPI_NUMBER=300
partner_station=$station/partner
demo=$$
(
    while [ ! -S "$TARVOS_CAPI_EXCHANGE" ]; do
        kill -0 "$demo" 2>/dev/null || exit 0
        sleep 0.2
    done
    mkdir -p "$partner_station/home"
    env -u TARVOS_TEST_DRIVER -u QORBATCHMODE HOME="$partner_station/home" \
        XDG_CONFIG_HOME="$partner_station/home/.config" XDG_DATA_HOME="$partner_station/home/.local/share" \
        TEMLOR_DRIVES="$partner_station/drives" TARVOS_CAPI_NUMBER=100 \
        "$build/bin/isdnpartner" "Timeout=30,Pause=3,NumberOfTrials=900" "Number=300,Passwd=demo" &
    partner=$!
    while kill -0 "$demo" 2>/dev/null && kill -0 "$partner" 2>/dev/null; do sleep 0.5; done
    kill "$partner" 2>/dev/null || true
) > "$partner_station/zentrale.log" 2>&1 < /dev/null &

if [ -n "${TARVOS_TEST_DRIVER:-}" ]; then
    exec "$driven"
fi
trap 'rm -rf "$station"' EXIT
trap 'exit 130' INT TERM HUP
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then # Qt wants one, private to the user
    export XDG_RUNTIME_DIR=$station/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] ||
   { [ -n "${QT_QPA_PLATFORM:-}" ] && [ "$QT_QPA_PLATFORM" != offscreen ]; }; then
    # Through a pipe, the demo waits until the program and the SETUP.EXE it starts have both let go of the
    # output: the station is not removed under SETUP.EXE.
    set +e
    "$tarvos" | cat
    status=${PIPESTATUS[0]}
    exit "$status"
fi

# ---- the walk-through without a display -------------------------------------------------------------------
drive_c=$station/drives/drive_c
shots=$build/demo/screenshots
rm -rf "$shots"
mkdir -p "$shots"
echo "No display: the demo walks through the set-up by itself."
echo "Screenshots of the pages: $shots"

# The files below drive c:, one "path<TAB>size" a line.
files() { (cd "$drive_c" && find . -type f -printf '%P\t%s\n' | LC_ALL=C sort); }
before=$(files)

trap '' PIPE # a write to a program that has ended fails instead of ending the script
# In batch mode the program writes its error messages to standard error instead of waiting in a dialog
# for an answer (also those it reports at its end, when the driver is gone). The offscreen platform warns
# about every window it cannot size as a window manager would, and the driver's click on "Weiter" about the
# release that reaches the page after it has gone; neither says anything about the program.
coproc TARVOS {
    exec env QT_QPA_PLATFORM=offscreen QORBATCHMODE=1 "$driven" \
        2> >(grep --line-buffered -v -e '^This plugin does not support propagateSizeHints()$' \
                  -e '^Mouse event "MouseRelease" not accepted by receiving widget$' >&2)
}
pid=$TARVOS_PID
# Own copies of the pipes: bash closes the coprocess's ones as soon as it ends, before its last lines are read.
exec {from}<&"${TARVOS[0]}" {to}>&"${TARVOS[1]}"

step=0
say() { step=$((step + 1)); echo "Step $step: $*"; }
send() { printf '%s\n' "$1" >&"$to" || true; }
give_up() {
    echo "The walk-through stops: $*" >&2
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    exit 1
}

# One line of the program's output: driver reports of windows and messages are shown, and so is anything
# else the program (or the SETUP.EXE it starts) prints.
handle() {
    case $1 in
    done\ * | hidden\ *) ;;
    *) echo "    $1" ;;
    esac
}
# Every line read so far; `seen` counts those that await has looked at.
lines=()
seen=0
# Reads one more line within $1 seconds. The status of read: above 128 after the time, else 1 at the end.
next_line() {
    local line
    IFS= read -r -t "$1" -u "$from" line || return
    lines+=("$line")
    handle "$line"
}
# Waits for a line that starts with $1, also among those read while a command ran.
await() {
    while :; do
        while [ "$seen" -lt "${#lines[@]}" ]; do
            seen=$((seen + 1))
            [[ ${lines[seen - 1]} == "$1"* ]] && return 0
        done
        next_line 60 || return 1
    done
}
# Runs one driver command and waits for its outcome.
run() {
    local i=${#lines[@]}
    send "$1"
    while next_line 60; do
        for (( ; i < ${#lines[@]}; ++i)); do
            [ "${lines[i]}" = "done $1" ] && return 0
            [ "${lines[i]}" = "error $1" ] && return 1
        done
    done
    return 1
}
shot() {
    run "shot $1 $shots/$2" || give_up "no picture of $1"
    echo "    picture: $shots/$2"
}

say "The program starts and shows its medium page."
await "shown frmTarvexMedium" || give_up "the medium page did not appear"
shot frmTarvexMedium 1-medium.png

say "Choosing the medium \"Transferverzeichnis\"."
run "click ButtonMenu_2" || give_up "the medium's button cannot be clicked"
await "shown frmTarvexMParm" || give_up "the parameter page did not appear"

say "Entering the station's transfer folder c:\\TARVOS\\TRANSFER."
run "click edtTransferDir" || give_up "the folder field cannot be clicked"
run 'type c:\TARVOS\TRANSFER' || give_up "the folder cannot be typed"
shot frmTarvexMParm 2-parameter.png

say "\"Weiter\": the archive is verified and unpacked, then SETUP.EXE is started."
send "click sbtnNext"
# Up to the end of the output: the program and the SETUP.EXE it started have both ended.
while :; do
    status=0
    next_line 120 || status=$?
    if [ $status -gt 128 ]; then
        give_up "the program did not end within two minutes"
    elif [ $status -ne 0 ]; then
        break
    fi
done
exit_code=0
wait "$pid" || exit_code=$?

say "The program has ended."
echo "Restored files (drive c:):"
# SETUP.EXE leaves its note among them; it is no file of the archive.
note=TARVOS/INSTALL/EINRICHTUNG-GESTARTET.TXT
restored=$(LC_ALL=C join -t $'\t' -v 2 <(printf '%s\n' "$before") <(files) | grep -v "^$note"$'\t' || true)
if [ -n "$restored" ]; then
    printf '%s\n' "$restored" | while IFS=$'\t' read -r path size; do
        printf '    %s (%s bytes)\n' "$path" "$size"
    done
else
    echo "    none"
fi
if [ -f "$drive_c/$note" ]; then
    echo "SETUP.EXE was started: $(cat "$drive_c/$note")"
else
    echo "SETUP.EXE was not started."
fi
echo "Exit code: $exit_code"
exit "$exit_code"
