#!/usr/bin/env bash
# What `cmake --install` and `cpack -G DEB` make of the build tree: every
# file in its place, a unit systemd accepts, a manual page that renders
# clean and tells what it must, one spelling of the version, and a package
# whose programs run and that lintian finds clean.
#   Usage: package_test.sh CMAKE CPACK BUILD_DIR
set -uo pipefail
cmake=$1 cpack=$2 build=$3
work="$(mktemp -d "${TMPDIR:-/tmp}/telvora-package-XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Installed files, relative to the prefix.
installed=(
  bin/telvora
  bin/telvora-modem-sim
  bin/telvora-attach
  libexec/telvora/telvora-session
  share/man/man1/telvora.1.gz
  share/man/man1/telvora-attach.1.gz
  share/man/man1/telvora-modem-sim.1.gz
  share/doc/telvora/copyright
  share/doc/telvora/changelog.gz
  lib/systemd/system/telvora@.service
)
executables=(bin/telvora bin/telvora-modem-sim bin/telvora-attach libexec/telvora/telvora-session)

# --- the install tree -------------------------------------------------------
prefix="$work/prefix"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.out" 2>&1 || fail "cmake --install: $(cat "$work/install.out")"
for file in "${installed[@]}"; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
for file in "${executables[@]}"; do
  [ -x "$prefix/$file" ] || fail "not executable: $file"
done
version=$("$prefix/bin/telvora" --version 2>&1) || fail "telvora --version: $version"
[[ $version =~ ^Telvora\ ([0-9]+\.[0-9]+[A-Z]?)$ ]] || fail "telvora --version says: $version"
version_text=${BASH_REMATCH[1]:-}

# --- the unit -----------------------------------------------------------------
unit="$prefix/lib/systemd/system/telvora@.service"
key() { sed -n "s/^$1=//p" "$unit"; }
# The contract of the service, key by key.
expected=(
  "User=telvora"
  "SupplementaryGroups=dialout"
  "StateDirectory=telvora/%i"
  "WorkingDirectory=%S/telvora/%i"
  "RuntimeDirectory=telvora/%i"
  "KillMode=mixed"
  "Restart=on-failure"
  "RestartPreventExitStatus=1 2 3 4 5"
  "WantedBy=multi-user.target"
  "ExecStart=$prefix/libexec/telvora/telvora-session %t/telvora/%i/tmux.sock $prefix/bin/telvora FAST COM1=/dev/%I COM2=/dev/%I"
)
for pair in "${expected[@]}"; do
  name=${pair%%=*} want=${pair#*=}
  got=$(key "$name")
  [ "$got" = "$want" ] || fail "unit: $name is '$got', not '$want'"
done
# Every absolute path the start command names is a program that is there.
read -ra start <<<"$(key ExecStart)"
for word in "${start[@]}"; do
  if [[ $word == /* && $word != *%* ]]; then
    [ -x "$word" ] || fail "unit: ExecStart names $word, which is not an installed program"
  fi
done
if command -v systemd-analyze >/dev/null; then
  # An instance of the template, as systemd would load it; a warning is a failure.
  verify=$(cd "$work" && systemd-analyze verify --man=no "$(dirname "$unit")/telvora@ttyS0.service" 2>&1)
  status=$?
  [ $status -eq 0 ] && [ -z "$verify" ] || fail "systemd-analyze verify (status $status): $verify"
else
  fail "systemd-analyze is missing (scripts/setup.sh installs systemd)"
fi

# --- the manual page ----------------------------------------------------------
page="$prefix/share/man/man1/telvora.1.gz"
gzip -t "$page" 2>/dev/null || fail "the manual page is not gzipped"
warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man -l warns: $warnings"
rendered=$(MANWIDTH=80 LC_ALL=C.UTF-8 man -l "$page" 2>/dev/null | col -b)
terms=(
  FAST DEBUG COM1=DEVICE COM2=DEVICE HOOK=PROGRAM TELVORA_EVENT --help --version
  F1 F2 F3 F4 F5 F10 ESC ENTER
  QX_STNGS.dat QX_NMBRS.DAT QX_RMNDR.DAT QX_LOG.DAT QXLOG-15.MAR QXLOG.MAR QXDEBUG.DAT telvora.lock 0600
  "EXIT STATUS" SIGTERM SIGHUP TELVORA_LOCK_DIR EXAMPLES
  telvora@ttyACM0 telvora-attach /var/lib/telvora/DEVICE
)
for term in "${terms[@]}"; do
  grep -qF -- "$term" <<<"$rendered" || fail "the manual page does not mention $term"
done
grep -qE "^Telvora $version_text[[:space:]]+TELVORA\(1\)\$" <<<"$rendered" ||
  fail "the manual page's footer does not say Telvora $version_text: $(tail -1 <<<"$rendered")"
for status in 0 1 2 3 4 5 70; do
  grep -qE "^ {7}$status( |$)" <<<"$rendered" || fail "the manual page has no entry for exit status $status"
done

# --- the Debian package -------------------------------------------------------
(cd "$work" && "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb") >"$work/cpack.out" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.out")"
shopt -s nullglob
debs=("$work"/deb/telvora_*.deb)
if [ ${#debs[@]} -ne 1 ]; then
  fail "cpack made ${#debs[@]} telvora_*.deb: $(ls "$work/deb")"
else
  deb=${debs[0]}
  contents=$(dpkg-deb -c "$deb")
  for file in "${installed[@]}"; do
    grep -qE " \./usr/$file( -> [^ ]+)?\$" <<<"$contents" || fail "the package lacks /usr/$file"
  done
  packaged_version=$(dpkg-deb -f "$deb" Version)
  [ "$packaged_version" = "$version_text" ] || fail "the package's version is $packaged_version, not $version_text"
  depends=$(dpkg-deb -f "$deb" Depends)
  for package in libncursesw6 libtinfo6 libc6 tmux adduser; do
    grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "the package does not depend on $package: $depends"
  done
  info=$(dpkg-deb -I "$deb")
  for script in postinst prerm postrm; do
    grep -qE "^ +[0-9]+ bytes, +[0-9]+ lines +\* +$script " <<<"$info" || fail "the package has no executable $script"
  done
  dpkg-deb -e "$deb" "$work/control"
  grep -q "adduser --system" "$work/control/postinst" || fail "postinst makes no system user"
  dpkg-deb -x "$deb" "$work/root"
  grep -qxF "ExecStart=/usr/libexec/telvora/telvora-session %t/telvora/%i/tmux.sock /usr/bin/telvora FAST COM1=/dev/%I COM2=/dev/%I" \
    "$work/root/usr/lib/systemd/system/telvora@.service" || fail "the packaged unit does not name /usr's programs"
  packaged=$("$work/root/usr/bin/telvora" --version 2>&1) || fail "the packaged telvora does not run: $packaged"
  [ "$packaged" = "$version" ] || fail "the packaged telvora says '$packaged', the installed one '$version'"
  if command -v lintian >/dev/null; then
    # Errors and warnings fail; the overrides the package carries say why they are there.
    lintian --fail-on error,warning "$deb" >"$work/lintian.out" 2>&1
    status=$?
    lint=$(grep -vx "running with root privileges is not recommended!" "$work/lintian.out")
    [ "$status" -eq 0 ] && [ -z "$lint" ] || fail "lintian (status $status): $lint"
  else
    fail "lintian is missing (scripts/setup.sh installs it)"
  fi
fi

[ $failures -eq 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "install tree, unit, manual page and package as they should be"
