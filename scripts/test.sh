#!/usr/bin/env bash
# Builds Telvora and runs the whole test suite, once plainly and once under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/setup.sh default
ctest --preset default -j"$(nproc)"
scripts/setup.sh sanitize
ctest --preset sanitize -j"$(nproc)"
