#!/usr/bin/env bash
# Builds the whole program and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, or with ThreadSanitizer, and runs the tests
# through ctest. Any report of a sanitizer fails the test that caused it.
# Not part of CI (the build takes several times as long); run it before
# changing memory handling or the threads that share the solver's loops.
#
#   tools/sanitize.sh [ctest arguments...]            ASan + UBSan, every test
#   tools/sanitize.sh --thread [ctest arguments...]   TSan, the tests that use threads
#
# The ASan build goes to build-sanitize (or $SANITIZE_BUILD), the TSan build
# to build-tsan (or $SANITIZE_BUILD); $JOBS sets the parallelism (default:
# the number of processors); $SANITIZE_TARGETS names the targets to build
# (default: all) when only some tests are to run. The TSan build makes only
# the programs of the tests it runs (the solvers' and the batch tool's
# tests), which it picks with -R unless ctest arguments are given.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=address
if [ "${1:-}" = --thread ]; then
  mode=thread
  shift
fi
jobs=${JOBS:-$(nproc)}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
root=$PWD
if [ "$mode" = address ]; then
  build=${SANITIZE_BUILD:-build-sanitize}
  flags="-O1 -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug "${launcher[@]}" \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
  # shellcheck disable=SC2086
  cmake --build "$build" -j"$jobs" ${SANITIZE_TARGETS:+--target $SANITIZE_TARGETS}
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tools/sanitize-leaks.supp:print_suppressions=0}
  tests=("$@")
else
  build=${SANITIZE_BUILD:-build-tsan}
  flags="-O1 -g -fsanitize=thread -fno-omit-frame-pointer"
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug "${launcher[@]}" -DOPT_BUILD_DESKTOP=OFF \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
  cmake --build "$build" -j"$jobs" --target test_solvers test_batch optsolve
  export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:history_size=4}
  tests=("$@")
  [ ${#tests[@]} -gt 0 ] || tests=(-R "WorkerPool|ColumnBlocks|HugePages|LpThreads|Threads")
fi
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs" "${tests[@]}"
