#!/usr/bin/env bash
# Builds Telvora and starts it. Without arguments it runs against the bundled
# modem simulator in a demo directory; with arguments they go to telvora
# itself (for a real modem: scripts/run.sh COM2=/dev/ttyACM0).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" default telvora telvora-modem-sim
if (($#)); then
  exec "$root/build/telvora" "$@"
fi
exec "$root/scripts/demo.sh"
