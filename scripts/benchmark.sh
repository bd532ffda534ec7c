#!/usr/bin/env bash
# Builds Telvora and its benchmarks, runs them and prints a table of each
# measured figure against its target. Usage:
#   scripts/benchmark.sh [idle] [ring] [memory] [startup] [mqtt-idle] [mqtt-ring] [mqtt-lines]
# (the first four by default; the mqtt ones start a mosquitto of their own)
# idle takes a minute, ring about two, memory one and a half, startup
# seconds. memory runs Telvora's clocks faster with libfaketime (the faketime
# package, installed when missing). Every file a benchmark makes is in one
# temporary directory, removed at the end; the exit status is 1 when a target
# is missed or a benchmark could not run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
names=("$@")
((${#names[@]})) || names=(idle ring memory startup)
for name in "${names[@]}"; do
  case $name in
    idle | ring | memory | startup | mqtt-idle | mqtt-ring | mqtt-lines) ;;
    *) echo "usage: scripts/benchmark.sh [idle] [ring] [memory] [startup] [mqtt-idle] [mqtt-ring] [mqtt-lines]" >&2; exit 2 ;;
  esac
done

memory_options=()
if [[ " ${names[*]} " == *" memory "* ]]; then
  "$root/scripts/setup.sh" --package faketime default telvora-bench
  memory_options=(--faketime "$(dpkg -L libfaketime | grep '/libfaketime\.so\.1$')")
else
  "$root/scripts/setup.sh" default telvora-bench
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/telvora-benchmark-XXXXXX")"
trap 'rm -rf "$work"' EXIT
export TMPDIR="$work"
bench="$root/build/tools/benchmark"
rows="$work/rows"
: >"$rows"

status=0
for name in "${names[@]}"; do
  case $name in
    idle) echo "Waiting for calls for 60 s against the modem simulator..." >&2 ;;
    ring) echo "Ringing 10 calls, about 10 s each..." >&2 ;;
    memory) echo "Ringing 2,000 calls, each paged out, on a clock 200 times faster..." >&2 ;;
    startup) echo "Launching 10 times..." >&2 ;;
    mqtt-idle) echo "Waiting for calls for 120 s, connected to a broker..." >&2 ;;
    mqtt-ring) echo "Ringing 10 calls twice, the broker refusing and then never answering..." >&2 ;;
    mqtt-lines) echo "32 lines on one broker: idle for 60 s, then a call on each..." >&2 ;;
  esac
  options=()
  [ "$name" != memory ] || options=("${memory_options[@]}")
  "$bench/telvora-bench" --telvora "$root/build/telvora" --simulator "$root/build/tools/telvora-modem-sim" \
    "${options[@]}" "$name" >>"$rows" || status=1
done

echo
awk -F'\t' '
  { for (i = 1; i <= 4; i++) { cell[NR, i] = $i; if (length($i) > width[i]) width[i] = length($i) } }
  END {
    split("Benchmark\tMeasured\tTarget\tResult", head, "\t")
    for (i = 1; i <= 4; i++) if (length(head[i]) > width[i]) width[i] = length(head[i])
    format = "%-" width[1] "s  %-" width[2] "s  %-" width[3] "s  %s\n"
    printf format, head[1], head[2], head[3], head[4]
    for (r = 1; r <= NR; r++) printf format, cell[r, 1], cell[r, 2], cell[r, 3], cell[r, 4]
  }' "$rows"
grep -q $'\tFAIL$' "$rows" && status=1
exit "$status"
