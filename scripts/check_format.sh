#!/usr/bin/env bash
# Fails, naming each file, when a C++ file of the tree is not as clang-format
# (.clang-format) would write it. `scripts/check_format.sh --fix` rewrites them.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q clang-format
fi
fix=false
[ "${1:-}" = --fix ] && fix=true
unformatted=()
while IFS= read -r -d '' file; do
  if ! clang-format "$file" | cmp -s - "$file"; then
    unformatted+=("$file")
    $fix && clang-format -i "$file"
  fi
done < <(git ls-files -z '*.cpp' '*.h' '*.h.in')
if ((${#unformatted[@]})) && ! $fix; then
  printf 'Not formatted as .clang-format says (scripts/check_format.sh --fix):\n' >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
