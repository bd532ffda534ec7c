#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ (the fuzz preset: clang, libFuzzer with
# AddressSanitizer and UndefinedBehaviorSanitizer, in build-fuzz/) and runs
# them side by side for SECONDS each (default 600), each from its seed corpus
# in fuzz/corpus/NAME. The inputs they find are kept in build-fuzz/corpus/NAME
# for the next run, never in the seeds; an input that breaks a target is
# saved as build-fuzz/crashes/NAME-crash-... and fails the run.
#   Usage: scripts/fuzz.sh [SECONDS [NAME...]]    NAME: settings_file, reply_line, ...
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
seconds=${1:-600}
shift $(($# ? 1 : 0))
names=("$@")
((${#names[@]})) || names=(settings_file reminder_file phone_file reply_line port_description time_of_day)
targets=()
for name in "${names[@]}"; do targets+=("fuzz_$name"); done
scripts/setup.sh --package clang --package libclang-rt-14-dev fuzz "${targets[@]}" >/dev/null

build="$root/build-fuzz"
# The loaders' files go to a directory of this run, removed at the end; on
# a RAM disk where there is one, as every save syncs its file.
base=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && base=/dev/shm
scratch="$(mktemp -d "$base/telvora-fuzz-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$build/crashes"
pids=()
for name in "${names[@]}"; do
  mkdir -p "$build/corpus/$name"
  TMPDIR="$scratch" "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$name-" "$build/corpus/$name" "$root/fuzz/corpus/$name" \
    >"$build/fuzz_$name.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!names[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz_$name.log")
    echo "fuzz_$name: ${runs:-?} inputs in ${seconds} s, nothing broke"
  else
    failed=1
    echo "fuzz_$name FAILED (the input is in $build/crashes/, the log in $build/fuzz_$name.log):"
    grep -E "property broken|ERROR:|SUMMARY:|runtime error" "$build/fuzz_$name.log" | head -5
  fi
done
exit $failed
