#!/usr/bin/env bash
# Set-up, build and run on Debian 12 (as root, or with sudo available).
#   bash scripts/run.sh demo   install what is missing, build, start Tarvos on a fresh copy of the demo station
#                              (without a display the demo walks through the set-up by itself)
#   bash scripts/run.sh test   install what is missing, build, run every test (through CTest, then each test
#                              program once whole in random order)
#   bash scripts/run.sh format check that every C++ file of the tree is formatted as .clang-format says
set -euo pipefail
mode=${1:-}
case "$mode" in demo|test|format) ;; *) echo "usage: $0 demo|test|format" >&2; exit 2 ;; esac

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${TARVOS_BUILD_DIR:-$top/build}

packages=(g++ cmake ninja-build qt6-base-dev zlib1g-dev libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-dejavu-core zip unzip python3 python3-fonttools sox libcapi20-dev locales poppler-utils)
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

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"

if [ "$mode" = test ]; then
    cd "$build"
    ctest -j "$(nproc)" --output-on-failure --timeout 600
    # Each test program once more, whole and in random order (as many at a time as there are processors): a
    # test that leans on another fails here. A failure shows the program's output, which names the seed
    # (--gtest_random_seed=N replays the order).
    logs=$(mktemp -d)
    for program in "$build"/bin/test_*; do
        while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
        name=$(basename "$program")
        (timeout 1200 "$program" --gtest_shuffle --gtest_brief=1 >"$logs/$name.log" 2>&1 && touch "$logs/$name.ok") &
    done
    wait
    failed=()
    for log in "$logs"/*.log; do
        name=$(basename "$log" .log)
        if [ -e "$logs/$name.ok" ]; then
            echo "whole, shuffled: $name passed"
        else
            cat "$log"
            echo "whole, shuffled: $name FAILED"
            failed+=("$name")
        fi
    done
    rm -rf "$logs"
    if [ ${#failed[@]} -gt 0 ]; then
        echo "whole, shuffled: failed: ${failed[*]}" >&2
        exit 1
    fi
    exit 0
fi

exec bash "$top/demo/run-demo.sh" "$build"
