#!/bin/sh
# test.sh: installs what is missing, builds everything and runs every test, headless: first a
# plain build, then one with AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzzers
# for a short run each.
set -eu
cd "$(dirname "$0")/.."
sh tools/deps.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# Any sanitizer report aborts the test that made it, which fails the run.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$(pwd)/tools/lsan.supp"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAQUIN_SANITIZE=ON -DTAQUIN_BENCH=OFF
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

if [ -x fuzz/run ]; then
  fuzz/run 60
fi
echo "All tests passed."
