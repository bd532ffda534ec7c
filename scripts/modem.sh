#!/usr/bin/env bash
# Tells the demo's modem simulator what to do, from another terminal:
#   scripts/modem.sh ring [N]     a call of N rings now (default 3)
#   scripts/modem.sh busy         the next dial is BUSY (also noanswer, nodialtone, error)
#   scripts/modem.sh status       the last calls and what the pager showed
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
exec "$root/build/tools/telvora-modem-sim" --control "$root/build/demo/modem.ctl" "${@:-status}"
