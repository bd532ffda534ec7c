#!/usr/bin/env bash
# Runs the unit tests once more as an ordinary user when started as root (as
# CI is): root reads and writes whatever a file's mode says, so the tests of
# refused permissions skip under root and run only here. Where there is no
# such user, or the build cannot be reached by it, it says so and passes.
#   Usage: scripts/test_as_user.sh [BUILD_DIR [USER]]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=$(cd "${1:-$root/build}" && pwd)
user=${2:-nobody}
tests=("$build/tests/telvora_tests" "$build/tests/telvora_posix_tests")
skip() {
  echo "Unit tests as an ordinary user: skipped, $*"
  exit 0
}
[ "$(id -u)" -eq 0 ] || skip "this is one already ($(id -un)): they ran as it"
id "$user" >/dev/null 2>&1 || skip "there is no user $user"
command -v setpriv >/dev/null || skip "setpriv is missing (Debian package util-linux)"
group=$(id -gn "$user")
as_user=(setpriv --reuid="$user" --regid="$group" --clear-groups)
for binary in "${tests[@]}"; do
  "${as_user[@]}" test -x "$binary" || skip "$user cannot run $binary"
done
# A home and a temporary directory of its own; the tests make theirs below it.
home=$(mktemp -d "${TMPDIR:-/tmp}/telvora-as-$user-XXXXXX")
trap 'rm -rf "$home"' EXIT
chown "$user:$group" "$home"
echo "Unit tests as $user"
cd "$home"
for binary in "${tests[@]}"; do
  "${as_user[@]}" env -i PATH="$PATH" HOME="$home" TMPDIR="$home" LANG=C.UTF-8 "$binary" --gtest_brief=1
done
