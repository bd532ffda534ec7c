#!/usr/bin/env bash
# Builds Telvora and runs the whole test suite, once plainly and once under
# AddressSanitizer and UndefinedBehaviorSanitizer. Started as root, it runs
# the unit tests once more as an ordinary user, for the tests of refused
# permissions that root never sees refused.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/setup.sh default
ctest --preset default -j"$(nproc)"
scripts/test_as_user.sh build
scripts/setup.sh sanitize
ctest --preset sanitize -j"$(nproc)"
