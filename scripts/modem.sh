#!/usr/bin/env bash
# Tells the demo's modem simulator what to do, from another terminal:
#   scripts/modem.sh ring [N]     a call of N rings now (default 3)
#   scripts/modem.sh ring 3 5559876 "JOHN DOE" [before] [compact]
#                                 ... with its caller ID (number: digits, O or P; name optional)
#   scripts/modem.sh busy         the next dial is BUSY (also noanswer, nodialtone, error)
#   scripts/modem.sh off          the modem falls silent, as if switched off (on: back)
#   scripts/modem.sh status       the last calls, their caller ID and what the pager showed
# The demo's simulator listens on build/demo/modem.ctl while scripts/run.sh runs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
simulator="$root/build/tools/telvora-modem-sim"
control="$root/build/demo/modem.ctl"

not_running() {
  echo "modem.sh: no simulator answers on $control: the demo is not running." >&2
  echo "Start it first with scripts/run.sh (in another terminal), then try again." >&2
  exit 1
}

[ -x "$simulator" ] && [ -S "$control" ] || not_running
# The simulator's own errors pass through; a socket left behind by a demo
# that was killed refuses the connection, which is the same as no demo.
status=0
{ error=$("$simulator" --control "$control" "${@:-status}" 2>&1 >&3 3>&-) || status=$?; } 3>&1
case $error in
  *"no simulator answers on"*"Connection refused"*) not_running ;;
esac
[ -z "$error" ] || printf '%s\n' "$error" >&2
exit "$status"
