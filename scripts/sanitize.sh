#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the program and its tests with sanitizers in a tree of their own and runs the
# tests that suit them:
#   scripts/sanitize.sh address   ASan and UBSan (build-asan/): every unit and widget test
#   scripts/sanitize.sh thread    TSan (build-tsan/): the copy engine and the copy routine,
#                                 whose threads share counters and wake each other
# The end-to-end cases and the install and package checks are left to the normal build.
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:?"usage: scripts/sanitize.sh address|thread"}
case "$kind" in
  address) tree=build-asan sanitizers=address,undefined
           tests='' skip='^(e2e_|desktop_|metainfo_|build_tree_|install_|debian_|manual_|hardening_)' ;;
  thread)  tree=build-tsan sanitizers=thread
           tests='^tst_(Manifest|CopyRun|HostileSticks|Verify|AtOnceRun|OneAtATimeRun|FileCopy|DriveTally)$'
           skip='' ;;
  *) echo "usage: scripts/sanitize.sh address|thread" >&2; exit 2 ;;
esac
if [ ! -f "$tree/build.ninja" ]; then
  cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQUORVEL_SANITIZE="$sanitizers" -DQUORVEL_TEST_HOOKS=OFF -DQUORVEL_WERROR=ON
fi
if [ -n "$tests" ]; then
  # Only what the chosen tests need.
  targets=$(echo "$tests" | sed 's/^\^tst_(//; s/)\$$//' | tr '|' '\n' | sed 's/^/tst_/')
  # shellcheck disable=SC2086
  cmake --build "$tree" --parallel "$(nproc)" --target $targets
else
  cmake --build "$tree" --parallel "$(nproc)"
fi
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The mount helpers of the tests start programs from a process that has threads.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 die_after_fork=0 suppressions=$PWD/scripts/tsan.supp"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp"
cd "$tree"
args=(--output-on-failure --timeout 900)
[ -n "$tests" ] && args+=(-R "$tests")
[ -n "$skip" ] && args+=(-E "$skip")
ctest "${args[@]}"
