#!/usr/bin/env bash
# Set-up, build and run on Debian 12 (as root, or with sudo available).
#   bash scripts/run.sh demo   install what is missing, build, start Tarvos on a fresh copy of the demo station
#                              (without a display the demo walks through the set-up by itself)
#   bash scripts/run.sh test   install what is missing, then build and run every test (through CTest, then each
#                              test program once whole in random order) twice: in build/, and in build-asan/
#                              as a Debug build with AddressSanitizer and UndefinedBehaviorSanitizer
#   bash scripts/run.sh format check that every C++ file of the tree is formatted as .clang-format says
set -euo pipefail
mode=${1:-}
case "$mode" in demo|test|format) ;; *) echo "usage: $0 demo|test|format" >&2; exit 2 ;; esac

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${TARVOS_BUILD_DIR:-$top/build}
build_asan=$build-asan

packages=(g++ cmake ninja-build qt6-base-dev zlib1g-dev libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-dejavu-core zip unzip python3 python3-fonttools sox libcapi20-dev locales poppler-utils ccache
          qt6-translations-l10n)
# clang builds the fuzz targets, which CI runs after the tests (scripts/fuzz.sh).
[ "$mode" = test ] && packages+=(clang libclang-rt-14-dev)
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

if [ "$mode" = format ]; then
    cd "$top"
    git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
    echo "format: every C++ file is formatted"
    exit 0
fi

# Configures and builds in folder $1 with the CMake options that follow (ccache, when installed, serves as
# the compiler launcher: see CMakeLists.txt).
build_in() {
    local dir=$1
    shift
    cmake -S "$top" -B "$dir" -G Ninja "$@" >/dev/null || return 1
    cmake --build "$dir" -j "$(nproc)" || return 1
}

if [ "$mode" = demo ]; then
    build_in "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    exec bash "$top/demo/run-demo.sh" "$build"
fi

# Runs the tests of the build in folder $1: every test through CTest, then each test program once more, whole
# and in random order (as many at a time as there are processors): a test that leans on another fails there.
# A failure shows the program's output, which names the seed (--gtest_random_seed=N replays the order).
run_tests() {
    local dir=$1 logs program name log status=0
    (cd "$dir" && ctest -j "$(nproc)" --output-on-failure --timeout 600) || status=1
    logs=$(mktemp -d)
    for program in "$dir"/bin/test_*; do
        while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
        name=$(basename "$program")
        (timeout 1200 "$program" --gtest_shuffle --gtest_brief=1 >"$logs/$name.log" 2>&1 && touch "$logs/$name.ok") &
    done
    wait
    for log in "$logs"/*.log; do
        name=$(basename "$log" .log)
        if [ -e "$logs/$name.ok" ]; then
            echo "whole, shuffled: $name passed"
        else
            cat "$log"
            echo "whole, shuffled: $name FAILED"
            status=1
        fi
    done
    rm -rf "$logs"
    return $status
}

# Two legs, each built and tested in full; the second is a Debug build (assertions live) under the address
# and undefined-behaviour sanitizers, where a finding ends the program that made it and so fails its test.
# Both legs run even when the first fails; the command fails when either does.
results=()
failed=0
leg() {
    local name=$1 dir=$2 start=$SECONDS result=passed
    shift 2
    echo "==== $name: building and testing in $dir"
    if ! build_in "$dir" "$@" || ! run_tests "$dir"; then
        result=FAILED
        failed=1
    fi
    results+=("$name: $result in $((SECONDS - start)) s")
    echo "==== ${results[-1]}"
}
leg release "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Benchmarks under the sanitizers would measure nothing: that leg leaves them out.
leg sanitizers "$build_asan" -DCMAKE_BUILD_TYPE=Debug -DTARVOS_SANITIZE=address,undefined \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
printf '%s\n' "${results[@]}"
exit $failed
