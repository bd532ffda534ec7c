#!/usr/bin/env bash
# Telvora against the modem simulator, in a directory of its own.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
demo="$root/build/demo"
mkdir -p "$demo"
cd "$demo"
exec "$root/build/telvora" FAST
