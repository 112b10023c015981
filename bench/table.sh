#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the benchmarks one after another and prints one Markdown table of their results,
# each row measured side by side with its reference tool in this run.
# Usage: bench/table.sh [--copy-runs N] [--fanout-runs N]   (the copy rows need root for the
# ext4 image; the fan-out rows, on ext4 and exFAT sticks, need root, nbdkit and nbdfuse for the
# throttled sticks, exfat-fuse and exfatprogs, and rsync for the re-issue)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/bin
copy_runs=11
fanout_runs=3
usage() {
  echo "usage: bench/table.sh [--copy-runs N] [--fanout-runs N]" >&2
  exit 2
}
while [ $# -gt 0 ]; do
  [ $# -ge 2 ] || usage
  case $1 in
  --copy-runs) copy_runs=$2 ;;
  --fanout-runs) fanout_runs=$2 ;;
  *) usage ;;
  esac
  shift 2
done

for b in bench_copy bench_fanout bench_check bench_walk bench_stalls bench_sourcelist bench_plan bench_memory; do
  [ -x "$bin/$b" ] || { echo "missing $bin/$b: build first (scripts/setup.sh)" >&2; exit 1; }
done

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
log=$(mktemp -d)
trap 'rm -rf "$log"' EXIT

echo "running bench_copy ($copy_runs runs)..." >&2
if (cd "$log" && "$OLDPWD/$bin/bench_copy" --runs "$copy_runs") >"$log/copy" 2>&1; then
  copy_ok=1
else
  copy_ok=0
  echo "bench_copy failed or needs root:" >&2
  cat "$log/copy" >&2
fi
echo "running bench_fanout (throttled ext4 and exFAT sticks, $fanout_runs runs)..." >&2
if ! "$bin/bench_fanout" --runs "$fanout_runs" >"$log/fanout" 2>&1; then
  echo "bench_fanout failed:" >&2
  cat "$log/fanout" >&2
fi
echo "running bench_check (a throttled stick, against f3)..." >&2
if ! "$bin/bench_check" >"$log/check" 2>&1; then
  echo "bench_check failed:" >&2
  cat "$log/check" >&2
fi
echo "running bench_walk..." >&2
"$bin/bench_walk" >"$log/walk" 2>&1
echo "running bench_stalls..." >&2
"$bin/bench_stalls" >"$log/stalls" 2>&1
echo "running bench_sourcelist..." >&2
QT_QPA_PLATFORM=offscreen "$bin/bench_sourcelist" >"$log/sourcelist" 2>&1
echo "running bench_plan..." >&2
"$bin/bench_plan" 10000 20 >"$log/plan" 2>&1
echo "running bench_memory..." >&2
QT_QPA_PLATFORM=offscreen "$bin/bench_memory" 100000 >"$log/memory" 2>&1
echo "running the program with a list of 100,000 files (root, Xvfb)..." >&2
python3 tests/e2e/quorvel_e2e.py --program "$bin/quorvel_hooked" peak_memory >"$log/program" 2>&1 || true
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# field FILE PATTERN N: the Nth number after the colon of the first line matching PATTERN
field() {
  grep -m1 -- "$2" "$1" | sed 's/^[^:]*://' | grep -oE '[0-9]+(\.[0-9]+)?' | sed -n "$3p"
}

echo "| Measure | Quorvel | Reference | Quorvel / reference |"
echo "|---|---|---|---|"
if [ $copy_ok = 1 ]; then
  echo "| Copy one 1 GiB file to an ext4 stick image (the engine, one drive) | $(field "$log/copy" '^1 GiB file' 1) s | cp + sync $(field "$log/copy" '^1 GiB file' 2) s | $(field "$log/copy" '^1 GiB file' 3) |"
  echo "| Copy a folder of 5,000 files of 4 KiB (the engine, one drive: listing, copies, sync) | $(field "$log/copy" 'x 4 KiB' 1) s | cp -r + sync $(field "$log/copy" 'x 4 KiB' 2) s | $(field "$log/copy" 'x 4 KiB' 3) |"
else
  echo "| Copy one 1 GiB file / 5,000 files of 4 KiB | not measured (needs root) | | |"
fi
echo "| Folder walk of 100,000 files in 5,000 folders | $(field "$log/walk" '^walk' 1) ms | find $(field "$log/walk" '^find' 1) ms | $(field "$log/walk" '^ratio' 1) |"
echo "| Longest stall of the window thread: walk of 100,000 files / text export / workbook export of 100,000 log rows / mount answered after 2 s (target < 50 ms) | $(field "$log/stalls" '^walk' 1) / $(field "$log/stalls" '^text' 1) / $(field "$log/stalls" '^workbook' 1) / $(field "$log/stalls" '^mount' 1) ms | | |"
echo "| Remove half of 200,000 listed entries, list shown (bench_sourcelist) | $(field "$log/sourcelist" '^remove half' 1) ms (median) | | |"
echo "| Plan rebuild, 10,000 entries x 20 drives | $(field "$log/plan" '^median' 1) ms (median of 7) | | |"
if [ $copy_ok = 1 ]; then
  echo "| Window thread's processor share during the 1 GiB copy | $(field "$log/copy" '^window thread' 2) % ($(field "$log/copy" '^window thread' 1) s processor time) | | |"
fi
if grep -q '^| One 24 MB' "$log/fanout"; then
  grep '^| ' "$log/fanout" | grep -v -e '^| Measure' -e '^|---'
else
  echo "| Fan-out to throttled sticks | not measured ($(grep -m1 '^skipped' "$log/fanout" || echo failed)) | | |"
fi
if grep -q '^| Capacity check' "$log/check"; then
  grep '^| ' "$log/check" | grep -v -e '^| Measure' -e '^|---'
else
  echo "| Capacity check of a throttled stick | not measured ($(grep -m1 '^skipped' "$log/check" || echo failed)) | | |"
fi
if grep -q '^PASS' "$log/program"; then
  echo "| Peak memory of the program, 100,000 entries listed in the main window, one drive ticked | $(field "$log/program" 'entries listed' 1) MB | $(field "$log/program" 'before loading' 1) MB before loading | |"
fi
echo "| Peak memory of the source list and its panel alone with 100,000 entries | $(field "$log/memory" '^peak' 1) MB | $(field "$log/memory" '^peak' 2) MB before loading | |"
echo
echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load average $load_before before and $load_after after; copy medians of $copy_runs runs, fan-out medians of $fanout_runs."
