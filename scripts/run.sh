#!/usr/bin/env bash
# Set-up, build and run on Debian 12 (as root, or with sudo available).
#   bash scripts/run.sh demo   install what is missing, build the program, Melkit and the demo station (no test),
#                              start Tarvos on a fresh copy of the demo station (without a display the demo walks
#                              through the set-up by itself)
#   bash scripts/run.sh test   install what is missing, then build and run every test program whole and in random
#                              order in three legs: build/ (release, g++), build-asan/ (Debug with AddressSanitizer
#                              and UndefinedBehaviorSanitizer, clang) and build-tsan/ (Debug with ThreadSanitizer,
#                              g++; only the programs with threads of their own)
#   bash scripts/run.sh format check that every C++ file of the tree is formatted as .clang-format says
set -euo pipefail
mode=${1:-}
case "$mode" in demo|test|format) ;; *) echo "usage: $0 demo|test|format" >&2; exit 2 ;; esac

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${TARVOS_BUILD_DIR:-$top/build}

# Each phase says how long it took, and the command ends with the table of them.
phases=()
phase_start=$SECONDS
phase_done() {
    phases+=("$(printf '%-34s %5d s' "$1" $((SECONDS - phase_start)))")
    echo "==== ${phases[-1]}"
    phase_start=$SECONDS
}

packages=(g++ cmake ninja-build qt6-base-dev qt6-translations-l10n zlib1g-dev libsqlite3-dev libgtest-dev
          libgmock-dev libbenchmark-dev fonts-dejavu-core zip unzip python3 python3-fonttools sox libcapi20-dev
          locales poppler-utils ccache)
# clang builds the fuzz targets, which CI runs after the tests (scripts/fuzz.sh). The tests that show the program
# on an X server of their own without a window manager need Xvfb, xdotool for the keys and ImageMagick's import for
# the pictures of the screen; the restore onto a FAT disk of its own needs mkfs.vfat (it mounts the disk where the
# kernel can).
[ "$mode" = test ] && packages+=(clang libclang-rt-14-dev xvfb xdotool imagemagick dosfstools)
[ "$mode" = format ] && packages=(clang-format)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
phase_done "set-up (packages)"

if [ "$mode" = format ]; then
    cd "$top"
    git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
    echo "format: every C++ file is formatted"
    exit 0
fi

# build_in DIR [CMAKE OPTIONS...] [-- TARGETS...]: configures and builds in DIR (ccache, when installed, serves
# as the compiler launcher: see CMakeLists.txt). Line tables only (-g1): enough for backtraces and sanitizer
# reports, a good deal cheaper to compile and link than full debug information.
build_in() {
    local dir=$1 options=() targets=()
    shift
    while [ $# -gt 0 ] && [ "$1" != -- ]; do options+=("$1"); shift; done
    [ $# -gt 0 ] && shift && targets=("$@")
    cmake -S "$top" -B "$dir" -G Ninja -DTARVOS_DEBUG_INFO=-g1 "${options[@]}" >/dev/null || return 1
    cmake --build "$dir" -j "$(nproc)" ${targets[@]:+--target "${targets[@]}"} || return 1
}

release_options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)

if [ "$mode" = demo ]; then
    # Only what the demo runs: the program and its build with the test driver, the libraries they load,
    # Melkit and the demo station (the `demo` target).
    build_in "$build" "${release_options[@]}" -- demo
    phase_done "build of the demo"
    exec bash "$top/demo/run-demo.sh" "$build"
fi

# run_tests DIR [PROGRAMS...]: runs each test program of the build in DIR (all test_* programs, or the ones
# named, each as "name" or "name:gtest-filter") once, whole and in random order, as many at a time as there
# are processors, so that a test that leans on another fails; then the tests that CTest knows beyond the test
# programs' own (runs of a program with another environment, the sanitizer-built PDU fuzz run). A failure shows
# the program's output and the seed of its order (--gtest_shuffle --gtest_random_seed=N replays it).
run_tests() {
    local dir=$1 logs spec program filter name log status=0
    shift
    local specs=("$@")
    if [ ${#specs[@]} -eq 0 ]; then
        for program in "$dir"/bin/test_*; do specs+=("$(basename "$program")"); done
    fi
    logs=$(mktemp -d)
    for spec in "${specs[@]}"; do
        while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
        name=${spec%%:*}
        filter=${spec#"$name"}
        filter=${filter#:}
        echo $((RANDOM % 99999 + 1)) >"$logs/$name.seed"
        (TARVOS_TEST_ARTIFACTS=$dir/artifacts timeout 1200 "$dir/bin/$name" --gtest_shuffle --gtest_brief=1 \
             --gtest_random_seed="$(cat "$logs/$name.seed")" ${filter:+--gtest_filter="$filter"} \
             >"$logs/$name.log" 2>&1 && touch "$logs/$name.ok") &
    done
    wait
    for spec in "${specs[@]}"; do
        name=${spec%%:*}
        if [ -e "$logs/$name.ok" ]; then
            echo "whole, shuffled: $name passed"
        else
            cat "$logs/$name.log"
            echo "whole, shuffled: $name FAILED (--gtest_random_seed=$(cat "$logs/$name.seed"))"
            status=1
        fi
    done
    rm -rf "$logs"
    if [ "$#" -eq 0 ]; then
        (cd "$dir" && ctest -j "$(nproc)" -LE gtest --output-on-failure --timeout 600) || status=1
    fi
    return $status
}

# The legs, each built and tested; all run even when one fails, and the command fails when any does.
failed=0
leg() {
    local name=$1 dir=$2 result=passed
    shift 2
    local options=() programs=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do options+=("$1"); shift; done
    [ $# -gt 0 ] && shift && programs=("$@")
    echo "==== $name: building in $dir"
    local targets=()
    for p in "${programs[@]}"; do targets+=("${p%%:*}"); done
    if build_in "$dir" "${options[@]}" ${targets[@]:+-- "${targets[@]}"}; then
        phase_done "$name: build"
        run_tests "$dir" "${programs[@]}" || { result=FAILED; failed=1; }
        phase_done "$name: tests $result"
    else
        failed=1
        phase_done "$name: build FAILED"
    fi
}

leg release "$build" "${release_options[@]}"
# A Debug build (assertions live) under the address and undefined-behaviour sanitizers, where a finding ends the
# program that made it and so fails its test. Built with clang, which compiles it in a third of gcc's time and
# instruments it for the fuzz targets too: CI builds and runs those from this folder (scripts/fuzz.sh).
# Benchmarks under the sanitizers would measure nothing.
leg sanitizers "$build-asan" -DCMAKE_BUILD_TYPE=Debug -DTARVOS_SANITIZE=address,undefined \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTARVOS_FUZZ=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
# A Debug build under the thread sanitizer, which no other sanitizer can join: only the programs with threads of
# their own, the ISDN stack (the transfer tests, the simulated driver's tests and the end-to-end runs of the
# program with the partner calling), the restore with its worker threads, the wait for the X display at start
# and the synchronising call from a worker thread, so that the leg stays small. Built with g++: clang 14's runtime
# stops with an internal check failure in every child that Qt's process start makes (its clone() interception).
leg threads "$build-tsan" -DCMAKE_BUILD_TYPE=Debug -DTARVOS_SANITIZE=thread -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    -- test_isdn test_eurofile test_transfer test_platform_capi 'test_setup:*TarvosIsdn*' \
    'test_filesystem:RestorePool.*:TCustomFilesystemRestore*' 'test_platform_vcl:DisplayHold.*:Synchronize.*'
printf '%s\n' "${phases[@]}"
exit $failed
