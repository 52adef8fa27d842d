#!/usr/bin/env bash
# Coverage-guided fuzzing of every reader of outside input (fuzz/), on Debian 12 (as root, or with sudo):
#   bash scripts/fuzz.sh SECONDS [TARGET...]
# installs clang when it is missing, builds the fuzz targets with clang in build-fuzz/ (or the folder that
# TARVOS_FUZZ_BUILD_DIR names; their seed corpora are written there at build time), runs every target (or the
# ones named) for SECONDS each, as many at a time as there are processors (at most four), and prints a table of
# target, executions, coverage (edges reached) and findings. Each target's corpus grows in
# build-fuzz/fuzz/corpus/<target> from one run to the next; what a finding's input was lies in
# build-fuzz/fuzz/findings/. Exit code 1 when there is any finding.
set -euo pipefail
seconds=${1:-}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
    echo "usage: $0 SECONDS [TARGET...]" >&2
    exit 2
fi
shift

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${TARVOS_FUZZ_BUILD_DIR:-$top/build-fuzz}

missing=()
for p in clang libclang-rt-14-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

start=$SECONDS
# A build folder that already builds the fuzz targets keeps its options (CI's sanitizer leg, build-asan/, is
# such a folder: a Debug build with clang); any other is configured for them.
if ! grep -q '^TARVOS_FUZZ:BOOL=ON$' "$build/CMakeCache.txt" 2>/dev/null; then
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVOS_DEBUG_INFO=-g1 \
          -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTARVOS_FUZZ=ON >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target fuzzers
echo "==== fuzz targets: build $((SECONDS - start)) s"
start=$SECONDS

work=$build/fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for seeds in "$work"/seeds/*/; do
        targets+=("$(basename "$seeds")")
    done
fi
for t in "${targets[@]}"; do
    if [ ! -x "$build/bin/fuzz_$t" ]; then
        echo "no fuzz target $t" >&2
        exit 2
    fi
done

# One target: its corpus starts from the seeds; findings go to findings/<target>-*; the log is kept.
run_target() {
    local t=$1
    mkdir -p "$work/corpus/$t" "$work/findings" "$work/logs"
    rm -f "$work/findings/$t"-*
    set +e
    "$build/bin/fuzz_$t" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$work/findings/$t-" "$work/corpus/$t" "$work/seeds/$t" >"$work/logs/$t.log" 2>&1
    echo $? >"$work/logs/$t.status"
}

jobs=$(nproc)
[ "$jobs" -gt 4 ] && jobs=4
echo "Fuzzing ${#targets[@]} targets for $seconds s each, $jobs at a time"
running=0
for t in "${targets[@]}"; do
    if [ "$running" -ge "$jobs" ]; then
        wait -n || true
        running=$((running - 1))
    fi
    run_target "$t" &
    running=$((running + 1))
done
wait || true

echo "==== fuzz targets: runs $((SECONDS - start)) s"
found=0
printf '%-14s %12s %10s %9s\n' target executions coverage findings
for t in "${targets[@]}"; do
    log=$work/logs/$t.log
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
    findings=$(find "$work/findings" -name "$t-*" | wc -l)
    if [ "$(cat "$work/logs/$t.status")" -ne 0 ] && [ "$findings" -eq 0 ]; then
        findings=1 # ended abnormally without leaving an input (see its log)
    fi
    printf '%-14s %12s %10s %9s\n' "$t" "${executions:-?}" "${coverage:-?}" "$findings"
    [ "$findings" -gt 0 ] && found=1
done
if [ "$found" -ne 0 ]; then
    echo "Findings: the inputs are in $work/findings/, the logs in $work/logs/" >&2
    exit 1
fi
exit 0
