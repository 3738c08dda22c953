#!/bin/sh
# System calls the game makes per key typed at the map, and while it waits
# idle, counted by strace -c on the curses build inside tmux.
#
#   sh bench/key_syscalls.sh [path/to/quarn] [keys]
#
# Starts a wizard game on seed 7 in a scratch directory, makes a warrior,
# attaches strace to the game in the town and types the keys (1,000 by
# default, each its own send: the wizard's light switch *, which redraws
# the map and lets no game time pass, so the townspeople keep still), the
# same again as the keypad's * in application mode (three bytes), then
# counts over five idle seconds. Needs tmux and strace.
# QUARN_BENCH_CNF is the configuration the game runs with (empty by
# default; QUARN_BENCH_CNF=COLOR measures the screen in colour).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
game=$(cd "$(dirname "${1:-$top/build-test/quarn}")" && pwd)/$(basename "${1:-quarn}")
keys=${2:-1000}
work=$(mktemp -d)
sock=quarn-bench-$$
tm() { tmux -L "$sock" -f /dev/null "$@"; }
cleanup() { tm kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

wait_for() {
  i=0
  while ! tm capture-pane -p | grep -qF -- "$1"; do
    i=$((i + 1))
    if [ "$i" -gt 200 ]; then
      echo "gave up waiting for: $1" >&2
      tm capture-pane -p >&2
      exit 1
    fi
    sleep 0.05
  done
}

: >"$work/scores"
printf '%s\n' "${QUARN_BENCH_CNF:-}" >"$work/QUARN.CNF"
tm new-session -d -x 80 -y 24 "cd $work && env -u QUARN_CONSOLE HOME=$work TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 $game -w7; sleep 60"
wait_for "Wizard mode is for debugging and experimenting."
tm send-keys Space y
wait_for "Choose a race (? for Help):"
tm send-keys a m Escape a
wait_for "Enter your player's name"
tm send-keys Tester Enter
wait_for "[Press any key to continue, or Q to exit.]"
tm send-keys Space
wait_for "Town level"

shell=$(tm display -p '#{pane_pid}')
pid=$(pgrep -P "$shell" | head -n 1)

# Counts the game's system calls while the given command runs.
count() {
  out=$1
  shift
  strace -c -f -p "$pid" -o "$out" &
  tracer=$!
  sleep 0.5
  "$@"
  kill -INT "$tracer"
  wait "$tracer" 2>/dev/null || true
}

type_keys() {
  n=0
  while [ "$n" -lt "$keys" ]; do
    if [ "$form" = plain ]; then tm send-keys '*'; else tm send-keys -H 1b 4f 6a; fi
    n=$((n + 1))
  done
  # The character screen shows once every key before it has been read.
  tm send-keys C
  wait_for "Age"
  tm send-keys Escape
  sleep 0.3
}

idle() { sleep 5; }

form=plain
count "$work/keys.txt" type_keys
form=sequence
count "$work/sequences.txt" type_keys
count "$work/idle.txt" idle

total() { awk '$NF == "total" { n = $4 } END { print n + 0 }' "$1"; }
calls_of() { awk -v name="$2" '$NF == name { n = $4 } END { print n + 0 }' "$1"; }
typed=$((keys + 2))
calls=$(total "$work/keys.txt")
echo "keys typed: $typed"
echo "system calls while typing: $calls"
writes=$(calls_of "$work/keys.txt" write)
awk -v n="$typed" -v c="$calls" -v w="$writes" 'BEGIN {
  printf "system calls per key: %.2f (%.2f of them screen writes, %.2f the rest)\n", c / n, w / n, (c - w) / n }'
seq_calls=$(total "$work/sequences.txt")
awk -v n="$typed" -v c="$seq_calls" 'BEGIN {
  printf "system calls per key sent as the keypad sequence ESC O j: %.2f\n", c / n }'
echo "system calls in 5 idle seconds: $(total "$work/idle.txt")"
echo "--- while typing"
cat "$work/keys.txt"
echo "--- idle"
cat "$work/idle.txt"
