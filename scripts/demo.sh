#!/usr/bin/env bash
# Telvora against the bundled modem simulator, in build/demo with shorter
# waits: a call rings in 10 seconds after start and every 4 minutes after,
# and the first page goes out within a minute. scripts/modem.sh talks to the
# simulator from another terminal (ring, busy, status).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
demo="$root/build/demo"
mkdir -p "$demo"
cd "$demo"
# One demo at a time: a second would take the simulator's link from the
# first. The lock is held for as long as this script runs.
exec 9>>demo.lock
if ! flock -n 9; then
  pid=$(cat telvora.lock 2>/dev/null || true)
  echo "The demo already runs in $demo${pid:+ (Telvora pid $pid)}." >&2
  exit 1
fi
# The files hold a private code and phone numbers: for their owner only.
umask 077

# First run: one pager number and short waits (begin dialing after 15 s,
# retries 15 s apart, a 1-second reply pause).
if [ ! -f QX_STNGS.dat ]; then
  printf '%s\r\n' '"1200","N","8","1"' '"15","0","5","30"' '1,2,2,1' '"3",3,"7","4271953/204/618"' \
    '2,1,"",1,2' '0,0,1,2,1' '2,"COM2:","X2","70",""' '1,40,25,6,2' '3,15,2,11' '6,2,1,3,1' \
    '"ATZ",",RS,DS0"' > QX_STNGS.dat
fi
if [ ! -f QX_NMBRS.DAT ]; then
  {
    printf '%s\r\n' 2 '"5551234"' '"Pager         "'
    for _ in 1 2 3 4; do printf '%s\r\n' 1 '""' '"              "'; done
    printf '%s\r\n' 1
  } > QX_NMBRS.DAT
fi

rm -f modem modem.ctl
"$root/build/tools/telvora-modem-sim" --link "$demo/modem" --control "$demo/modem.ctl" \
  --log "$demo/pager.log" --first-call 10 --call-every 240 >/dev/null 9>&- &
simulator=$!
trap 'kill $simulator 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "$demo/modem" ] && break; sleep 0.1; done

"$root/build/telvora" FAST "COM2=$demo/modem" 9>&- || true
echo "What the pager received: $demo/pager.log"
